/*
 * Looks up an icon name for a component by its object name and applies the icons to a finished
 * form. AssignIcons visits the actions first and the buttons second, so a named button has the
 * last word on the icon of the action it shows. Tool buttons standing in a horizontal layout are
 * gathered by parent widget and handed to a TToolRowFit, which stays behind as an event filter and
 * swaps the captions in and out as the row's width changes. The components must exist and carry
 * their object names before AssignIcons runs, because it works on the object tree as it finds it.
 */
#include "app/form/Icons.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QToolButton>
#include <QWidget>

namespace {

// Component name -> Breeze icon name. Buttons bound to an action take the action's icon.
const QHash<QString, QString> &IconTable()
{
    // Built on the first call and shared by later ones. Keys must match the object name exactly,
    // including case: "ActNavSyncView" starts with a capital while "actNavEnable" does not.
    // Different components may share an icon name.
    static const QHash<QString, QString> table = {
        // File group and backstage.
        {"actFileOpen", "document-open"},
        {"actFileClose", "document-close"},
        {"barbtnlrgOpenDemoFile", "document-open-recent"},
        {"barbtnlrgPrintOnly", "document-print"},
        {"barbtnlrgPrint", "document-print"},
        {"barbtnlrgExportOnly", "document-export"},
        {"barbtnlrgExport", "document-export"},
        {"dxBarButtonPrintReport", "x-office-document"},
        {"dxBarButtonPrintSensorsChart", "office-chart-line"},
        {"dxBarButtonPrintCards", "view-list-icons"},
        {"dxBarButtonExportReport", "x-office-document"},
        {"dxBarButtonExportSensorsChart", "office-chart-line"},
        {"dxBarButtonExportCards", "view-list-icons"},
        {"actReportExportPdf", "document-export"},
        // Views.
        {"actSetViewOverview", "office-chart-line"},
        {"actSetViewShock", "office-chart-scatter"},
        {"actSetViewReport", "x-office-document"},
        // Navigation group.
        {"barsubNavView", "view-split-top-bottom"},
        {"actNavEnable", "view-calendar-timeline"},
        {"actNavShocksEnable", "view-list-details"},
        {"actNavSensorsEnable", "table"},
        {"actNavBatteryEnable", "battery-080"},
        {"actNavSensors", "office-chart-line"},
        {"actNavShocks", "office-chart-scatter"},
        {"actNavRwd", "go-previous"},
        {"actNavFwd", "go-next"},
        {"ActNavSyncView", "view-refresh"},
        {"ActNavSyncGrid", "view-grid"},
        {"actNavEventCards", "view-list-icons"},
        // Layout, shock, filter, alarm, report, help groups.
        {"dxBarLoadDefaultLayout", "view-restore"},
        {"dxBarSaveUserLayout", "document-save"},
        {"dxBarLoadUserLayout", "document-open"},
        {"actShockShowEvents", "office-chart-scatter"},
        {"actShockShowTable", "table"},
        {"actFilterActive", "view-filter"},
        {"actAlarmSet", "notifications"},
        {"brnLrgShowReportFilteringForm", "view-time-schedule"},
        {"bbtnLHelpVideos", "media-playback-start"},
        {"bbtnLUserManuals", "documentation"},
        // Tool rows and columns of the charts and grids.
        {"btnToolsNavigatorInterval", "chronometer"},
        {"cxButtonSensorsInterval", "chronometer"},
        {"cxButtonEventsInterval", "chronometer"},
        {"cxButton4", "chronometer"},
        {"cxButton5", "chronometer"},
        {"cxButton6", "chronometer"},
        {"btnToolsNavigatorRwd", "go-previous"},
        {"btnToolsNavigatorFwd", "go-next"},
        {"btnToolsNavigatorMaxReturn", "zoom-fit-width"},
        {"btnToolsNavigatorRwdEvents", "media-seek-backward"},
        {"btnToolsNavigatorFwdEvents", "media-seek-forward"},
        {"btnToolsNavigatorRwdSensors", "media-seek-backward"},
        {"btnToolsNavigatorFwdSensors", "media-seek-forward"},
        {"btnToolsNavigatorTablePrevEvent", "go-previous"},
        {"btnToolsNavigatorTableNextEvent", "go-next"},
        {"cxButton13", "go-previous"},
        {"cxButton14", "go-next"},
        {"cxButton1", "document-export"},
        {"cxButton2", "document-export"},
        {"cxButton7", "document-export"},
        {"cxButton8", "document-export"},
        {"btnSensorTablePrev", "go-previous"},
        {"btnSensorTableNext", "go-next"},
        {"btnBatteryTablePrev", "go-previous"},
        {"btnBatteryTableNext", "go-next"},
        {"cxButton3", "zoom-original"},
        {"cxButtonEventsZoomReset", "zoom-original"},
        {"btnToolsShockZoomReset", "zoom-original"},
        {"cxButtonEventsZoomBack", "zoom-previous"},
        {"btnToolsShockZoomBack", "zoom-previous"},
        {"btnToolsShockPrevEvent", "go-previous"},
        {"btnToolsShockNextEvent", "go-next"},
        {"btnToolsShockTools", "configure"},
        {"btnToolsSensorsChartTools", "configure"},
        {"btnToolsShockSeriesVisibility", "view-visible"},
        {"btnToolsShockColors", "color-management"},
        {"btnToolsSensorsChartColors", "color-management"},
        {"cxButtonSelectedShockCopyChart", "edit-copy"},
        {"cxButtonEventsCopyChart", "edit-copy"},
        {"btnToolsSensorsChartCopy", "edit-copy"},
        {"btnToolsShockSyncWNav", "view-refresh"},
        {"btnToolsSensorsChartSyncWNav", "view-refresh"},
        {"btnToolsShockIndicator", "crosshairs"},
        {"btnToolsSensorsChartAxisZoom", "transform-scale"},
        {"btnToolsSensorsChartLeftAxis", "labplot-axis-vertical"},
        {"btnToolsSensorsChartRightAxis", "labplot-axis-vertical"},
        {"btnToolsSensorsChartLeftOuterAxis", "labplot-axis-vertical"},
        {"btnToolsSensorsChartRightOuterAxis", "labplot-axis-vertical"},
        // Radial menus.
        {"barbtnEventsCopyChartToClipboard", "edit-copy"},
        {"barbtnShockCopyChartToClipboard", "edit-copy"},
        {"barbtnSensorsCopyChartToClipboard", "edit-copy"},
        {"barbtnEventsSaveChartasJPG", "image-x-generic"},
        {"barbtnShockSaveChartAsImage", "image-x-generic"},
        {"barbtnSensorsSaveAsJPG", "image-x-generic"},
        {"barbtnEventsCSVAllShocks", "text-csv"},
        {"barbtnEventsCSVVisibleShocks", "text-csv"},
        {"barbtnEventsCSVCalibration", "text-csv"},
        {"barbtnEventsCSVCalibrationVisible", "text-csv"},
        {"actExportShockToCSV", "text-csv"},
        {"barbtnTablesExportCSV", "text-csv"},
        {"barbtnTablesExportCSVSensors", "text-csv"},
        {"barbtnTablesExportCSVBattery", "text-csv"},
        {"barbtnShockPrintChartImage", "document-print"},
        {"pmnuDBGrid1ExportCSV", "text-csv"},
        {"pmnudbgFilteredShocksExportCSV", "text-csv"},
        {"pmnuDBGrid2ExportCSV", "text-csv"},
        {"pmnuDBGrid8ExportCSV", "text-csv"},
        {"barbtnEventsXLSXAllShocks", "x-office-spreadsheet"},
        {"barbtnEventsXLSXVisibileShocks", "x-office-spreadsheet"},
        {"barbtnShockSaveChartAsXLSX", "x-office-spreadsheet"},
        {"barbtnSensorsExportToXLSX", "x-office-spreadsheet"},
        {"barbtnTablesExportXLSX", "x-office-spreadsheet"},
        {"barbtnTablesExportXLSXSensors", "x-office-spreadsheet"},
        {"barbtnTablesExportXLSXBattery", "x-office-spreadsheet"},
        {"actShockShowPoints", "office-chart-scatter"},
        {"actSensorsToolsPoints", "office-chart-scatter"},
        {"actShockShowNearest", "crosshairs"},
        {"actSensorsToolsNearest", "crosshairs"},
        {"actShockToolsIndicator", "crosshairs"},
        {"actSensorsToolsIndicator", "crosshairs"},
        {"actShockEventsToolsIndicator", "crosshairs"},
        {"actShockIndicatorMouseLock", "object-locked"},
        {"actSensorIndicatorMouseLock", "object-locked"},
        {"actShockGAxisLock", "object-unlocked"},
        {"actShockEventsGAxisLock", "object-unlocked"},
        {"actSensorsAZoomLeftI", "object-locked"},
        {"actSensorsAZoomLeftII", "object-locked"},
        {"actSensorsAZoomRightI", "object-locked"},
        {"actSensorsAZoomRightII", "object-locked"},
        {"barbtnLeftAxisIColor", "color-management"},
        {"barbtnSensorsLeftAxisIIColor", "color-management"},
        {"barbtnSensorsRightAxisIColor", "color-management"},
        {"barbtnSensorsRightAxisIIColor", "color-management"},
        {"barbtnShockColorTotal", "color-management"},
        {"barbtnShockColorX", "color-management"},
        {"barbtnShockColorY", "color-management"},
        {"barbtnShockColorZ", "color-management"},
    };
    return table;
}

// The tool panel beside the selected-event chart shows its buttons as icons only.
bool InIconColumn(const QWidget *w)
{
    // The search starts at the parent and climbs to the top window, so a button counts at whatever
    // depth it sits inside the panel.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p->objectName() == QLatin1String("SelectedEventZoomToolsPanel"))
            return true;
    return false;
}

// A row of tool buttons above a chart or grid shows each button's icon and caption while the row is
// wide enough, and only the icons (the caption stays as the hint) when the window is made narrower, so
// the row never holds the window wider than the screen and never cuts a caption short.
class TToolRowFit : public QObject
{
  public:
    // The row becomes the QObject parent, so the filter is deleted together with the row it
    // watches. The buttons are kept as plain pointers and must therefore live as long as the row
    // does.
    TToolRowFit(QWidget *Row, QList<QToolButton *> Buttons)
        : QObject(Row), FRow(Row), FButtons(std::move(Buttons))
    {
        // The filter only hears of later changes, so one fit is made at once for the size the row
        // has now.
        Row->installEventFilter(this);
        Fit();
    }

  protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // Show is handled besides Resize so that the row is measured again when it appears.
        // Returning false leaves the event to the row itself.
        if (Watched == FRow && (Event->type() == QEvent::Resize || Event->type() == QEvent::Show))
            Fit();
        return false;
    }

  private:
    // Computes the width the row would need if its tool buttons had the given style, whatever
    // style they have now. The row must have a layout; AssignIcons ensures this by registering
    // only parents with a QHBoxLayout.
    int WidthWith(Qt::ToolButtonStyle Style) const
    {
        const QLayout *l = FRow->layout();
        int w = l->contentsMargins().left() + l->contentsMargins().right();
        int shown = 0;
        for (QWidget *c : FRow->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // isHidden() asks for the widget's own hidden state, so a row whose window is not on
            // screen yet is still measured with its contents. Children outside the layout take no
            // room in the row and are left out.
            if (c->isHidden() || !c->isWidgetType() || l->indexOf(c) < 0)
                continue;
            auto *b = qobject_cast<QToolButton *>(c);
            if (b && FButtons.contains(b)) {
                // sizeHint() depends on the style in force, so the wanted style is set just for
                // the measurement and the old one is put back.
                const Qt::ToolButtonStyle old = b->toolButtonStyle();
                b->setToolButtonStyle(Style);
                w += b->sizeHint().width();
                b->setToolButtonStyle(old);
            } else {
                // Other widgets, such as labels or edits, count with the least width they accept,
                // since the layout may squeeze them that far before captions have to go.
                w += c->minimumSizeHint().width();
            }
            ++shown;
        }
        // There is one gap fewer than there are shown widgets. With margins of 4 and 4, three
        // buttons of 30 and a spacing of 6, the result is 8 + 90 + 12 = 110. Both max calls keep
        // an empty row or a negative spacing from reducing the sum.
        return w + std::max(0, shown - 1) * std::max(0, l->spacing());
    }

    // Chooses between captions and bare icons for the whole row at once, so its buttons never show
    // a mixture.
    void Fit()
    {
        // Raising the minimum width below can resize the row immediately, which comes back here
        // through eventFilter. The flag stops that nested call.
        if (FFitting)
            return;
        FFitting = true;
        // An explicit minimum takes the place of the one the layout would ask for with captions
        // showing. Without it the row could not be made narrow enough to reach the icon-only
        // style.
        FRow->setMinimumWidth(WidthWith(Qt::ToolButtonIconOnly));
        // If the captions need 320 pixels, a row of 320 shows them and a row of 319 does not. The
        // measured width does not depend on the current style, so the choice cannot flip back and
        // forth at one size.
        const Qt::ToolButtonStyle style = FRow->width() >= WidthWith(Qt::ToolButtonTextBesideIcon)
                                              ? Qt::ToolButtonTextBesideIcon
                                              : Qt::ToolButtonIconOnly;
        for (QToolButton *b : FButtons)
            b->setToolButtonStyle(style);
        FFitting = false;
    }

    QWidget *FRow;
    QList<QToolButton *> FButtons;
    bool FFitting = false;
};

} // namespace

QIcon BreezeIcon(const QString &Name)
{
    // Registers the compiled-in icons explicitly, which Qt needs when resources are linked in from
    // a static library. The macro must be used outside any namespace, so this function has to stay
    // in the global one.
    Q_INIT_RESOURCE(breeze_icons);
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64}) {
        const QString file = QStringLiteral(":/icons/%1/%2.svg").arg(size).arg(Name);
        // Sizes without a file are skipped, so the icon holds just the drawings that exist;
        // "table" at 16 is looked for as ":/icons/16/table.svg". If no size is found, the icon
        // stays null.
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

QString IconNameOf(const QString &ComponentName)
{
    // An unknown name gives an empty string, which AssignIcons takes as "leave this component's
    // icon alone".
    return IconTable().value(ComponentName);
}

QStringList ComponentsWithIcons()
{
    // The keys come from a hash, so their order is unspecified; sort them where order matters.
    return IconTable().keys();
}

void AssignIcons(QWidget *Form)
{
    // Each icon name is loaded once per call and then reused, as names like "go-next" and
    // "text-csv" serve many components.
    QHash<QString, QIcon> made;
    auto icon = [&](const QString &name) {
        auto it = made.find(name);
        if (it == made.end())
            it = made.insert(name, BreezeIcon(name));
        return *it;
    };
    // A button takes its action's state again when the action changes; the buttons that their area
    // disabled or hid on their own stay so.
    struct TOwnState
    {
        QToolButton *Button;
        bool Disabled, Hidden;
    };
    // This record must be taken before the first setIcon below, since an icon change already makes
    // the button copy its action's state. WA_ForceDisabled and isHidden() tell what was set on the
    // button itself, not what it inherits from a disabled or hidden parent.
    QList<TOwnState> own;
    for (QToolButton *b : Form->findChildren<QToolButton *>())
        if (b->defaultAction())
            own.append({b, b->testAttribute(Qt::WA_ForceDisabled), b->isHidden()});
    for (QAction *a : Form->findChildren<QAction *>()) {
        const QString name = IconNameOf(a->objectName());
        if (!name.isEmpty())
            a->setIcon(icon(name));
    }
    QHash<QWidget *, QList<QToolButton *>> rows;
    for (QAbstractButton *b : Form->findChildren<QAbstractButton *>()) {
        const QString name = IconNameOf(b->objectName());
        auto *tool = qobject_cast<QToolButton *>(b);
        if (!name.isEmpty()) {
            // The icon goes to the action, because the button would replace an icon of its own at
            // the action's next change. Other widgets showing the same action get this icon too.
            if (tool && tool->defaultAction())
                tool->defaultAction()->setIcon(icon(name));
            else
                b->setIcon(icon(name));
        }
        // A tool button without an icon keeps its style, as icon-only would leave it blank. Ribbon
        // buttons are recognised by class name and keep their own way of showing icons.
        if (!tool || tool->icon().isNull() || b->inherits("TRibbonButton"))
            continue;
        if (InIconColumn(tool)) {
            tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
            tool->setIconSize(QSize(22, 22));
        } else {
            tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            tool->setIconSize(QSize(16, 16));
            // Width fitting sums the children side by side, so it suits horizontal rows only.
            // Buttons in other layouts simply keep icon and caption.
            if (qobject_cast<QHBoxLayout *>(tool->parentWidget()->layout()))
                rows[tool->parentWidget()].append(tool);
        }
    }
    // The row owns its fitter. A further call on the same form would add a second fitter to each
    // row, so one call per form is expected.
    for (auto it = rows.begin(); it != rows.end(); ++it)
        new TToolRowFit(it.key(), it.value());
    // Comes last, after all icon changes, to undo whatever enabled or visible state the buttons
    // took over from their actions.
    for (const TOwnState &s : own) {
        s.Button->setEnabled(!s.Disabled);
        s.Button->setVisible(!s.Hidden);
    }
}
