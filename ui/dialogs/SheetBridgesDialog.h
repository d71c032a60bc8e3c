#pragma once
#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace zelvin {

struct ProcessState;

// 计算书热桥文件: the thermal-bridge files the document's calculation sheet lists, in order; files
// are added through a file dialog (each read first: one that does not read is refused with the
// reader's message) and removed. The entries are kept relative to the document's folder.
class SheetBridgesDialog : public QDialog {
    Q_OBJECT
  public:
    SheetBridgesDialog(const std::vector<std::string>& entries, const std::string& documentPath,
                       const ProcessState& state, QWidget* parent = nullptr);

    std::vector<std::string> entries() const;
    // Adds the file at `path` after the others; false after a message when it does not read, and
    // when it is listed already (that row is chosen).
    bool addFile(const QString& path);
    void removeCurrent();
    QListWidget* list() const { return list_; }

  private:
    void addEntry(const QString& entry);

    std::string documentPath_;
    const ProcessState& state_;
    QListWidget* list_;
};

} // namespace zelvin
