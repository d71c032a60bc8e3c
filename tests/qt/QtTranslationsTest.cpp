#include "qt/QtTranslations.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace zelvin {
namespace {

// Sets the locale variables for one case and puts the old ones back afterwards.
class LocaleEnvironment {
  public:
    LocaleEnvironment(const char* all, const char* time, const char* lang) {
        for (const char* name : kNames)
            saved_.push_back(qgetenv(name));
        Set("LC_ALL", all);
        Set("LC_TIME", time);
        Set("LC_NUMERIC", nullptr);
        Set("LC_MESSAGES", nullptr);
        Set("LANG", lang);
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < std::size(kNames); ++i)
            Set(kNames[i], saved_[i].isEmpty() ? nullptr : saved_[i].constData());
    }

  private:
    static void Set(const char* name, const char* value) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES", "LANG"};
    std::vector<QByteArray> saved_;
};

TEST(QtTranslationsTest, OnlyAChineseLocaleInEveryCategoryIsKept) {
    struct Case {
        const char* all;
        const char* time;
        const char* lang;
        bool chinese;
    };
    const Case cases[] = {
        {"C.UTF-8", nullptr, "zh_CN.UTF-8", false}, // LC_ALL wins over LANG
        {nullptr, nullptr, nullptr, false},         // nothing set is the C locale
        {nullptr, nullptr, "en_US.UTF-8", false},
        {nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", false}, // English dates
        {nullptr, nullptr, "zh_CN.UTF-8", true},
        {nullptr, nullptr, "zh_TW.UTF-8", true}, // Traditional stays
        {"zh_CN.GB18030", "en_US.UTF-8", "C", true},
    };
    for (const Case& c : cases) {
        LocaleEnvironment environment(c.all, c.time, c.lang);
        EXPECT_EQ(IsChineseLocaleEnvironment(), c.chinese)
            << (c.all ? c.all : "-") << (c.lang ? c.lang : "-");
        EXPECT_EQ(UseChineseLocale(), !c.chinese);
        EXPECT_TRUE(IsChineseLocaleEnvironment());
        if (!c.chinese) {
            EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("zh_CN.UTF-8"));
        }
    }
}

} // namespace
} // namespace zelvin
