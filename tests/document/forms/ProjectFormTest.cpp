#include "document/forms/ProjectForm.h"

#include "document/CZelvinDoc.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zelvin {
namespace {

class ProjectFormTest : public ::testing::Test {
  protected:
    ProjectFormTest() : doc(state) {}
    ProcessState state;
    CZelvinDoc doc;
    ScopedMessageRecorder messages;
};

TEST_F(ProjectFormTest, ShowsTheStoredFieldsAndStoresWhatWasTypedAsOneEdit) {
    doc.companion() = {{"project", {{"name", "某住宅楼"}, {"futureKey", true}}}, {"winter", {{"te", -9}}}};
    ProjectForm form;
    form.LoadFrom(doc);
    form.OnInitDialog();
    EXPECT_EQ(form.ControlText(form.controls.name), "某住宅楼");
    EXPECT_EQ(form.ControlText(form.controls.designer), "");

    int changes = 0;
    doc.SetChangeListener([&](const DocumentChange&) { ++changes; });
    form.ChangeControlText(form.controls.component, "  西外墙 ");
    form.ChangeControlText(form.controls.designer, "张三");
    ASSERT_TRUE(form.OnConfirm());
    ASSERT_TRUE(form.StoreInto(doc));

    const ProjectFields stored = ProjectFields::From(doc.companion());
    EXPECT_EQ(stored.name, "某住宅楼");
    EXPECT_EQ(stored.component, "西外墙"); // blanks around it dropped
    EXPECT_EQ(stored.designer, "张三");
    EXPECT_EQ(doc.companion()["project"]["futureKey"], true);
    EXPECT_EQ(doc.companion()["winter"]["te"], -9);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ProjectFormTest, ConfirmingUnchangedFieldsIsNoEdit) {
    ProjectFields p;
    p.name = "某住宅楼";
    p.StoreIn(doc.companion());
    ProjectForm form;
    form.LoadFrom(doc);
    form.OnInitDialog();
    form.ChangeControlText(form.controls.name, "某住宅楼 "); // only a trailing blank
    ASSERT_TRUE(form.OnConfirm());
    EXPECT_FALSE(form.StoreInto(doc));
    EXPECT_FALSE(doc.IsModified());
}

// The fields live in the companion file as UTF-8: a character GBK has no code for survives the
// dialog, typed or stored.
TEST_F(ProjectFormTest, ACharacterOutsideGbkIsKept) {
    ProjectFields p;
    p.name = "住宅楼 😀";
    p.StoreIn(doc.companion());
    ProjectForm form;
    form.LoadFrom(doc);
    form.OnInitDialog();
    EXPECT_EQ(form.ControlText(form.controls.name), p.name);
    form.ChangeControlText(form.controls.site, "𠀀市");
    ASSERT_TRUE(form.OnConfirm());
    ASSERT_TRUE(form.StoreInto(doc));
    const ProjectFields stored = ProjectFields::From(doc.companion());
    EXPECT_EQ(stored.name, p.name);
    EXPECT_EQ(stored.site, "𠀀市");
}

} // namespace
} // namespace zelvin
