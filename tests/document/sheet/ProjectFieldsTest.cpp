// The 工程信息 fields are bounded wherever they come from: typed texts longer than a field are
// refused, and longer texts read from a file are cut with an ellipsis and named.
#include "document/sheet/ProjectFields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zelvin {
namespace {

std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(ProjectFieldsBound, ALongFieldIsCutToItsCharactersWithAnEllipsisAndNamed) {
    const struct {
        std::string text;
        std::string bounded;
    } cases[] = {
        {Repeat("某", 60), Repeat("某", 60)},              // exactly the bound: kept
        {Repeat("某", 61), Repeat("某", 59) + "…"},        // one more: cut
        {Repeat("ab", 50000), Repeat("ab", 29) + "a…"},    // long ASCII
        {Repeat("x\n", 100000), Repeat("x\n", 29) + "x…"}, // many short lines
    };
    for (const auto& c : cases) {
        nlohmann::json companion = {{"project", {{"name", c.text}, {"designer", "张三"}}}};
        const ProjectFields read = ProjectFields::From(companion);
        EXPECT_EQ(read.name, c.bounded) << c.text.substr(0, 20);
        EXPECT_EQ(read.designer, "张三");
        const std::string named = ProjectFields::From(companion, false).OverlongFields();
        EXPECT_EQ(named, c.text == c.bounded ? "" : "工程名称");
    }
}

} // namespace
} // namespace zelvin
