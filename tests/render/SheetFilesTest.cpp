// The calculation sheet written as PDF and as ODF text, read back with the standard tools:
// pdftotext and pdffonts (poppler-utils) and unzip.
#include "render/SheetFiles.h"

#include "../document/DocumentTestSupport.h"
#include "../document/sheet/SheetTestSupport.h"
#include "document/io/AtomicFile.h"
#include "document/sheet/CalculationSheetBuilder.h"
#include "engine/SteadyIndices.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <tuple>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::ReadBytes;
using testing::SampleCase;
using testing::ScratchFolder;
using testing::WriteBytes;

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// Standard output of a shell command; `ok` false when it could not be run or failed.
std::string RunTool(const std::string& command, bool& ok) {
    std::string out;
    ok = false;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        ok = ::pclose(p) == 0;
    }
    return out;
}

bool HasTool(const char* name) {
    bool ok = false;
    RunTool(std::string("command -v ") + name + " >/dev/null 2>&1", ok);
    return ok;
}

// A computed brick wall, west, air-conditioned, with project fields.
struct ComputedWall {
    ComputedWall() {
        App();
        EXPECT_TRUE(c.Open("brick-wall.zld"));
        EXPECT_TRUE(c.Confirm(&BoundaryForm::Controls::west, true));
        EXPECT_TRUE(c.Compute());
        SheetInputs in = DefaultSheetInputs(*c.doc);
        in.project.name = "某住宅楼";
        in.project.designer = "张三";
        sheet = BuildCalculationSheet(in);
    }
    // The figures the files must carry, as the sheet prints them.
    std::vector<std::string> expectedTexts() const {
        std::vector<std::string> t;
        const TempField& f = c.doc->field();
        const SteadyIndices ix = ComputeSteadyIndices(f, DesignSection::AsEntered(f.layerSet));
        for (int i = 0; i < ix.layerCount; ++i)
            t.push_back(f.layerSet.layers[i].materialName);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "K = 1/R0 = %.3f", sheet.Value("K"));
        t.push_back(buffer);
        std::snprintf(buffer, sizeof buffer, "D = Σ Rj·Sj = %.3f", sheet.Value("D"));
        t.push_back(buffer);
        std::snprintf(buffer, sizeof buffer, "θi,max = %.2f °C", sheet.Value("thetaMax"));
        t.push_back(buffer);
        std::snprintf(buffer, sizeof buffer, "= %.2f °C", sheet.Value("limit"));
        t.push_back(buffer);
        t.push_back(sheet.passed ? "满足" : "不满足");
        t.push_back("某住宅楼");
        t.push_back("工程名称");
        return t;
    }

    ScopedMessageRecorder messages;
    SampleCase c;
    CalculationSheet sheet;
};

TEST(SheetFiles, APdfCarriesTheFiguresAsTextInEmbeddedFonts) {
    if (!HasTool("pdftotext") || !HasTool("pdffonts"))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps)";
    ComputedWall wall;
    ASSERT_TRUE(wall.sheet.checked);
    ScratchFolder folder;
    const std::string path = folder.file("计算书.pdf");
    const FileStatus status = WriteSheetPdf(wall.sheet, path);
    ASSERT_TRUE(status.ok) << status.message;

    bool ok = false;
    const std::string text = RunTool("pdftotext -raw '" + path + "' -", ok);
    ASSERT_TRUE(ok);
    // A name may wrap in its table cell.
    std::string flat = text;
    flat.erase(std::remove(flat.begin(), flat.end(), '\n'), flat.end());
    for (const std::string& expected : wall.expectedTexts())
        EXPECT_NE(flat.find(expected), std::string::npos) << "missing: " << expected;
    // Copied text reads as the characters that were set: no radical stands in for an ideograph.
    const std::u32string wide = [&] {
        std::u32string w;
        for (std::size_t i = 0; i < text.size();) {
            const unsigned char b = static_cast<unsigned char>(text[i]);
            const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t c = n == 1 ? b : b & (0x7F >> n);
            for (int k = 1; k < n && i + k < text.size(); ++k)
                c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            w.push_back(c);
            i += n;
        }
        return w;
    }();
    for (char32_t c : wide)
        ASSERT_FALSE(c >= 0x2E80 && c <= 0x2FDF) << "radical U+" << std::hex << static_cast<unsigned>(c);

    const std::string fonts = RunTool("pdffonts '" + path + "'", ok);
    ASSERT_TRUE(ok);
    std::istringstream lines(fonts);
    std::string line;
    int rows = 0;
    bool cjk = false;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n < 2 || line.empty())
            continue; // heading and rule
        ++rows;
        cjk = cjk || line.find("NotoSansCJKsc") != std::string::npos;
        // Columns: name, type (two words), encoding, emb, sub, uni, object id.
        std::istringstream cols(line);
        std::vector<std::string> c;
        for (std::string w; cols >> w;)
            c.push_back(w);
        ASSERT_GE(c.size(), 7u) << line;
        EXPECT_EQ(c[c.size() - 5], "yes") << "not embedded: " << line;
    }
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(cjk) << fonts;
}

// The program's cut of the Chinese face holds what one sheet sets; a later sheet with characters
// the first did not have gets them in the same face, not in a stand-in.
TEST(SheetFiles, ALaterSheetWithNewCharactersIsSetInTheSameFace) {
    if (!HasTool("pdftotext") || !HasTool("pdffonts"))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps)";
    ComputedWall wall;
    ScratchFolder folder;
    for (const char* name : {"甲乙大厦", "鑫淼犇骉楼"}) {
        CalculationSheet sheet = wall.sheet;
        sheet.header = name;
        sheet.sections[0].Paragraph(name);
        const std::string path = folder.file("sheet.pdf");
        ASSERT_TRUE(WriteSheetPdf(sheet, path).ok);
        bool ok = false;
        EXPECT_NE(RunTool("pdftotext -raw '" + path + "' -", ok).find(name), std::string::npos) << name;
        const std::string fonts = RunTool("pdffonts '" + path + "'", ok);
        // One regular and one bold Chinese face: nothing fell back to the installed font.
        std::size_t faces = 0;
        for (std::size_t at = fonts.find("NotoSansCJK"); at != std::string::npos;
             at = fonts.find("NotoSansCJK", at + 1))
            ++faces;
        EXPECT_EQ(faces, 2u) << name << "\n" << fonts;
    }
}

// The words of each page of a PDF with their boxes (points from the top left), from pdftotext.
struct PdfWord {
    double top, bottom;
    std::string text;
};
std::vector<std::vector<PdfWord>> PdfWords(const std::string& path) {
    bool ok = false;
    const std::string html = RunTool("pdftotext -bbox '" + path + "' -", ok);
    std::vector<std::vector<PdfWord>> pages;
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<page ") != std::string::npos)
            pages.emplace_back();
        const std::size_t word = line.find("<word ");
        if (word == std::string::npos || pages.empty())
            continue;
        auto attribute = [&](const char* name) {
            const std::size_t at = line.find(std::string(name) + "=\"");
            return at == std::string::npos ? 0.0 : std::stod(line.substr(at + std::strlen(name) + 2));
        };
        const std::size_t open = line.find('>', word), close = line.find("</word>");
        pages.back().push_back(
            {attribute("yMin"), attribute("yMax"), line.substr(open + 1, close - open - 1)});
    }
    return pages;
}

// Long layer tables break across pages without leaving a row alone on a page or cutting a line
// at a page's foot, whatever the number of layers.
TEST(SheetFiles, PageBreaksLeaveNoRowAloneAndCutNoLine) {
    if (!HasTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps)";
    App();
    ScopedMessageRecorder messages;
    ScratchFolder folder;
    constexpr double kPoint = 72 / 25.4; // points per millimetre
    const double bodyTop = 25 * kPoint, bodyBottom = (297 - 22) * kPoint;
    for (int layers : {22, 31, 44}) {
        SampleCase c;
        c.state->SetDataDirectory(ZELVIN_BIN_DIR "/");
        for (int i = 0; i < layers; ++i) {
            const std::string name = "层" + std::to_string(i + 1);
            ASSERT_GE(c.doc->AppendLayer(
                          MakeLayer(100.0f + 10 * i, 110.0f + 10 * i, name.c_str(), 0.8f, 1800, 1.05f, 9.6f),
                          LayerFlags{}),
                      0);
        }
        const CalculationSheet sheet = BuildCalculationSheet(DefaultSheetInputs(*c.doc));
        const std::string path = folder.file("layers.pdf");
        ASSERT_TRUE(WriteSheetPdf(sheet, path).ok);
        const auto pages = PdfWords(path);
        ASSERT_GE(pages.size(), 2u);
        std::vector<int> rowsOnPage;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            int rows = 0;
            bool total = false;
            for (const PdfWord& w : pages[p]) {
                const bool header = w.bottom<bodyTop - 5, footer = w.top> bodyBottom + 5;
                EXPECT_TRUE(header || footer || (w.top >= bodyTop - 1 && w.bottom <= bodyBottom + 1))
                    << layers << " layers, page " << p + 1 << ": '" << w.text << "' at " << w.top << "–"
                    << w.bottom;
                rows += w.text.starts_with("层") && w.text.size() > 3 &&
                        w.text.find_first_not_of("0123456789", 3) == std::string::npos;
                total = total || w.text == "合计";
            }
            if (rows > 0 || total)
                rowsOnPage.push_back(rows);
        }
        ASSERT_GE(rowsOnPage.size(), 1u) << layers;
        for (std::size_t p = 0; rowsOnPage.size() > 1 && p < rowsOnPage.size(); ++p)
            EXPECT_GE(rowsOnPage[p], 2) << layers << " layers: page " << p + 1 << " of the table";
    }
}

// Every text of the sheet, the charts' included, is printed at 7 pt or more: the figures are
// scaled to the page, so their faces are set for the printed size. Read back with pdftohtml,
// which gives each text's face and size in points.
TEST(SheetFiles, NoTextIsPrintedSmallerThanSevenPoints) {
    if (!HasTool("pdftohtml"))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps)";
    App();
    ScopedMessageRecorder messages;
    // An insulated wall whose layers all have a vapour permeability, so that every figure is drawn.
    SampleCase c;
    c.state->SetDataDirectory(ZELVIN_BIN_DIR "/");
    float x = 100;
    for (const auto& [name, mm, lambda, rho, s] : {std::tuple{"石灰砂浆", 20.0f, 0.81f, 1600.0f, 9.96f},
                                                   std::tuple{"钢筋混凝土", 200.0f, 1.74f, 2500.0f, 17.2f},
                                                   std::tuple{"模塑聚苯板EPS", 80.0f, 0.039f, 20.0f, 0.28f},
                                                   std::tuple{"水泥砂浆", 5.0f, 0.93f, 1800.0f, 11.3f}}) {
        ASSERT_GE(c.doc->AppendLayer(MakeLayer(x, x + mm, name, lambda, rho, 1.05f, s), LayerFlags{}), 0);
        x += mm;
    }
    ASSERT_TRUE(c.Confirm(&BoundaryForm::Controls::west, true));
    ASSERT_TRUE(c.Compute());
    SheetInputs in = DefaultSheetInputs(*c.doc);
    in.checks.summer = in.checks.winter = in.checks.condensation = true;
    const CalculationSheet sheet = BuildCalculationSheet(in);
    ScratchFolder folder;
    const std::string path = folder.file("figures.pdf");
    ASSERT_TRUE(WriteSheetPdf(sheet, path).ok);
    bool ok = false;
    const std::string xml = RunTool("pdftohtml -xml -i -zoom 1 -stdout '" + path + "'", ok);
    ASSERT_TRUE(ok);
    // The three figures' own texts are there: the indoor chart, the section, the condensation chart.
    for (const char* text : {"内壁面热流", "距内表面的距离", "饱和水蒸气分压"})
        EXPECT_NE(xml.find(text), std::string::npos) << text;
    int faces = 0;
    for (std::size_t at = xml.find("<fontspec"); at != std::string::npos;
         at = xml.find("<fontspec", at + 1)) {
        const std::size_t size = xml.find("size=\"", at);
        ASSERT_NE(size, std::string::npos);
        EXPECT_GE(std::stod(xml.substr(size + 6)), 7.0) << xml.substr(at, xml.find('>', at) - at);
        ++faces;
    }
    EXPECT_GT(faces, 2);
}

// A section's heading is never the last line of a page: when what it heads moves to the next
// page, the heading goes with it (the sample's layer table used to leave "构造层与热工指标"
// alone on a page of its own).
TEST(SheetFiles, NoHeadingEndsAPage) {
    if (!HasTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps)";
    App();
    ScopedMessageRecorder messages;
    ScratchFolder folder;
    constexpr double kPoint = 72 / 25.4;
    const double bodyTop = 25 * kPoint, bodyBottom = (297 - 22) * kPoint;
    for (int layers : {0, 100}) {
        SampleCase c;
        if (layers == 0) {
            ASSERT_TRUE(c.Open("brick-wall.zld"));
        } else {
            c.state->SetDataDirectory(ZELVIN_BIN_DIR "/");
            for (int i = 0; i < layers; ++i)
                ASSERT_GE(c.doc->AppendLayer(
                              MakeLayer(100.0f + 10 * i, 110.0f + 10 * i, "层", 0.8f, 1800, 1.05f, 9.6f),
                              LayerFlags{}),
                          0);
        }
        ASSERT_TRUE(c.Confirm(&BoundaryForm::Controls::west, true));
        ASSERT_TRUE(c.Compute());
        SheetInputs in = DefaultSheetInputs(*c.doc);
        in.checks.summer = in.checks.winter = in.checks.condensation = true;
        const CalculationSheet sheet = BuildCalculationSheet(in);
        std::vector<std::string> titles;
        for (const SheetSection& section : sheet.sections) {
            std::string title = section.title;
            for (std::size_t at; (at = title.find("　")) != std::string::npos;)
                title.erase(at, std::string("　").size());
            titles.push_back(title);
        }
        const std::string path = folder.file("headings.pdf");
        ASSERT_TRUE(WriteSheetPdf(sheet, path).ok);
        const auto pages = PdfWords(path);
        ASSERT_GE(pages.size(), 2u);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // The body's last line: the words whose foot is the lowest (Latin and Chinese faces
            // differ in their tops).
            double last = -1;
            for (const PdfWord& w : pages[p])
                if (w.top >= bodyTop - 1 && w.bottom <= bodyBottom + 1)
                    last = std::max(last, w.bottom);
            std::string line;
            for (const PdfWord& w : pages[p])
                if (w.top >= bodyTop - 1 && w.bottom <= bodyBottom + 1 && std::fabs(w.bottom - last) < 3)
                    line += w.text;
            for (const std::string& title : titles)
                EXPECT_NE(line, title) << layers << " layers: page " << p + 1 << " ends with its heading";
        }
    }
}

TEST(SheetFiles, AnOdtHoldsTheSameFiguresInItsContent) {
    if (!HasTool("unzip"))
        GTEST_SKIP() << "unzip is not installed (scripts/install-deps)";
    ComputedWall wall;
    ScratchFolder folder;
    const std::string path = folder.file("wall.odt");
    const FileStatus status = WriteSheetOdt(wall.sheet, path);
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_TRUE(ReadBytes(path).starts_with("PK"));

    bool ok = false;
    const std::string content = RunTool("unzip -p '" + path + "' content.xml", ok);
    ASSERT_TRUE(ok);
    for (const std::string& expected : wall.expectedTexts())
        EXPECT_NE(content.find(expected), std::string::npos) << "missing: " << expected;
    EXPECT_NE(content.find("<draw:frame"), std::string::npos); // the charts, as pictures
    EXPECT_NE(content.find("<table:table"), std::string::npos);
}

TEST(SheetFiles, AnUnwritableTargetIsNamedAndAnExistingFileKept) {
    ComputedWall wall;
    ScratchFolder folder;
    const std::string missingFolder = folder.file("no-such-folder/wall.pdf");
    const FileStatus refused = WriteSheetPdf(wall.sheet, missingFolder);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find(missingFolder), std::string::npos) << refused.message;

    const std::string existing = folder.file("wall.odt");
    WriteBytes(existing, "old sheet");
    FileWriteHook previous = SetFileWriteHook([](int, const char*, std::size_t) {
        errno = ENOSPC;
        return ssize_t{-1};
    });
    const FileStatus full = WriteSheetOdt(wall.sheet, existing);
    SetFileWriteHook(std::move(previous));
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(ReadBytes(existing), "old sheet");
}

TEST(SheetFiles, TheFileTypeComesFromTheExtension) {
    EXPECT_EQ(SheetFileType("a/b.pdf"), "pdf");
    EXPECT_EQ(SheetFileType("B.PDF"), "pdf");
    EXPECT_EQ(SheetFileType("c.odt"), "odt");
    EXPECT_EQ(SheetFileType("c.txt"), "");
    EXPECT_EQ(SheetFileType("pdf"), "");
}

} // namespace
} // namespace zelvin
