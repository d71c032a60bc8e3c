#pragma once
#include <QDockWidget>

class QAction;
class QActionGroup;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace zelvin {

class CZelvinDoc;
class Host;

// The layer table beside the view: one row per layer from the room outward with its material,
// thickness, grid, material values, its correction factor a and λc = a·λ, and its R and D, the
// section's R0, K and D under it, and the vapour permeability μ the winter checks use (typed
// for the layer, else the library's, shown grey). R, S, D and the totals are those of the calculation: λc
// where the layer's correction is ticked, λ as entered elsewhere. The thickness, divisions and material
// values are edited in place (checked as the layer dialog checks them), the material through the material
// dialog (double click on the name). Every change goes to the document, whose change listener refreshes the
// table and the view alike.
class LayerTableDock : public QDockWidget {
    Q_OBJECT
  public:
    enum Column : int {
        kName = 0,
        kThickness,
        kDivisions,
        kConductivity,
        kCorrectionFactor,
        kCorrectedConductivity,
        kDensity,
        kSpecificHeat,
        kStorage,
        kResistance,
        kInertia,
        kVapourPermeability,
        kColumnCount
    };

    LayerTableDock(CZelvinDoc& doc, QWidget* parent = nullptr);

    void setHost(Host* host) { host_ = host; }
    // The actions under the table and in its context menu: insert, delete, up, down.
    void setEditActions(const QList<QAction*>& actions);

    // Fills the table from the document again, keeping the current row where it can.
    void refresh();
    QTableWidget* table() const { return table_; }
    QString totalsText() const;
    // "网格数合计 N / 200": the grid divisions of the section against the run's limit, red
    // when over it.
    QString gridTotalText() const;
    bool gridOverLimit() const { return gridOver_; }
    // A width that shows every column of the current rows without a scroll bar.
    int preferredWidth() const;

    // The slot of the current row, -1 for none.
    int currentSlot() const;
    void selectSlot(int slot);

    // The edits of the buttons, for the window's commands; each is one document edit.
    bool insertLayer();
    bool deleteLayer();
    bool moveLayer(int direction);
    // Sets cell (slot, column) as typing into it does; false when it was refused or is not
    // editable.
    bool editCell(int slot, int column, const QString& text);

    // The current layer's settings for the winter checks and the correction factor, in the
    // table's context menu: whether it counts as insulation (yes / no / as its material says)
    // and where its factor is used (external / internal / by its position). Each choice is one
    // document edit, kept in the companion as `edit --insulation` and `edit --use` keep it.
    QAction* insulationRoleAction(const char* key) const; // "yes", "no", "" (automatic)
    QAction* factorUseAction(const char* key) const;      // "external", "internal", ""

  signals:
    void currentSlotChanged(int slot);

  private:
    void addLayerSettingMenus();
    void updateLayerSettingMenus();
    int nameColumnWidth() const;
    void onItemChanged(QTableWidgetItem* item);
    void onCellDoubleClicked(int row, int column);

    CZelvinDoc& doc_;
    Host* host_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* gridTotal_ = nullptr;
    bool gridOver_ = false;
    bool filling_ = false;
    QAction* settingsSeparator_ = nullptr;
    QActionGroup* roleGroup_ = nullptr;
    QActionGroup* useGroup_ = nullptr;
    QAction* roleActions_[3] = {};
    QAction* useActions_[3] = {};
};

} // namespace zelvin
