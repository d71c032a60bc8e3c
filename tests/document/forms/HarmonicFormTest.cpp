#include "document/forms/HarmonicForm.h"
#include "document/forms/FormText.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

TEST(HarmonicForm, OrderIsCheckedOnEveryChange) {
    ScopedMessageRecorder messages;
    HarmonicForm form;
    form.OnInitDialog();
    EXPECT_EQ(form.ControlText(form.controls.order), "0");

    form.ChangeControlText(form.controls.order, "51");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{"请输入一个介于 0 和 50 之间的整数。"});
    EXPECT_FALSE(form.OnConfirm());

    messages.clear();
    form.ChangeControlText(form.controls.order, "5a");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{NotAnIntegerMessage()});

    messages.clear();
    form.ChangeControlText(form.controls.order, "50");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(form.OnConfirm());
    EXPECT_EQ(form.order, 50);
}

} // namespace
} // namespace zelvin
