#pragma once
#include "document/Command.h"

#include <QString>

#include <string_view>

#include <vector>

class QPrinter;

namespace zelvin {

class CMainFrame;
struct CalculationSheet;

// The window's commands of the calculation sheet in the 文件 menu: 工程信息 (the project
// fields), 导出计算书 (PDF or ODF text by the chosen file type) and 打印计算书 (print preview
// of the sheet's pages, then printing), three ticks for the checks the sheet includes and
// 计算书热桥文件 for the thermal-bridge files it lists (both kept in the companion file).
class SheetWindowCommands {
  public:
    static constexpr std::string_view kProjectInfo = "file.project-info";
    static constexpr std::string_view kExportSheet = "sheet.export";
    static constexpr std::string_view kPrintSheet = "sheet.print";
    static constexpr std::string_view kSheetSummer = "sheet.summer-check";
    static constexpr std::string_view kSheetWinter = "sheet.winter-check";
    static constexpr std::string_view kSheetCondensation = "sheet.condensation-check";
    static constexpr std::string_view kSheetBridges = "sheet.bridges";

    explicit SheetWindowCommands(CMainFrame& frame) : frame_(frame) {}

    // The registry rows; their handlers call this object, which must outlive them.
    std::vector<Command> Rows();

    void editProject();
    void editBridges();
    // Writes the sheet to `path` (its extension picks the format); false after a message.
    bool exportTo(const QString& path);
    void exportWithDialog();
    void printPreview();
    // Draws the sheet's pages on a printer (full-page mode); the number of pages (0 after a
    // message when a bridge file of the sheet cannot be read or calculated).
    int printOn(QPrinter& printer);

  private:
    // The document's sheet with its bridge files calculated; false after a message naming the
    // bridge file that cannot be read or calculated.
    bool buildSheet(CalculationSheet& sheet);

    CMainFrame& frame_;
};

} // namespace zelvin
