// The Shock view's actions and tools: curves, markers, value cursors and panels shown or hidden, the
// acceleration axis locked against zooming, the zoom buttons, the radial menus, the colour galleries
// and the sync of the navigator band with the events chart.
#include "app/navigator/NavigatorState.h"
#include "app/form/uMain.h"

#include "platform/chart/TChart.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/gallery/TColorGallery.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>

#include <exception>

namespace {
// The caption names what the next click will do, so it follows the state after the flip: once the
// X action has become checked, it reads "Hide X".
void SetCheckCaption(QAction *Action, const QString &Checked, const QString &Unchecked)
{
    Action->setText(Action->isChecked() ? Checked : Unchecked);
}

// Mouse zoom and panning of a chart: along the time (or frequency) axis only while the acceleration
// axis is locked, else in both directions.
void LockAccelerationAxis(TChart *Chart, bool Locked)
{
    // Callers pass the result of findChild, which is null while the spectrum chart does not exist.
    if (!Chart)
        return;
    const auto direction = Locked ? TChart::ZoomDirection::Horizontal : TChart::ZoomDirection::Both;
    Chart->SetZoomDirection(direction);
    Chart->SetPanningDirection(direction);
}

// Zoom back to the unzoomed scales in one step, whatever the history holds.
void ResetZoom(TChart *Chart)
{
    // With the history on, UndoZoom would go back a single step, so it is switched off for this
    // call. The old value is put back because the charts passed in need not share the same
    // setting.
    const bool history = Chart->ZoomHistory();
    Chart->SetZoomHistory(false);
    Chart->UndoZoom();
    Chart->SetZoomHistory(history);
}

// Opens a gallery above its siblings near the parent's right edge. The x position is worked out
// again at every opening, so it follows a resized window: a parent 800 wide puts the gallery at
// 614. The y position stays as it was.
void ShowGallery(TColorGallery *Gallery)
{
    Gallery->raise();
    Gallery->move(Gallery->parentWidget()->width() - 186, Gallery->y());
    Gallery->setVisible(true);
}

// Runs on the gallery's Change signal, so picking a colour both applies it to the curve and closes
// the gallery.
void TakeGalleryColour(TColorGallery *Gallery, TChartSeries *Series)
{
    Series->SetColor(Gallery->ColorValue());
    Gallery->setVisible(false);
}
} // namespace

TChart *TQelMainForm::SelectedShockChartInFront() const
{
    // The spectrum chart and its switch belong to the selected-event chart's area; they are found by
    // name so that this works whether that area is built or not.
    const QObject *spectrumSwitch = findChild<QObject *>(QStringLiteral("swtSpecAnalysis"));
    // Either lookup may give null, and a "checked" property that does not exist reads as false; in
    // these cases the result falls back to Chart2.
    auto *spectrum = findChild<TChart *>(QStringLiteral("chartSpecAnalysis"));
    if (spectrum && spectrumSwitch && spectrumSwitch->property("checked").toBool())
        return spectrum;
    return Chart2;
}

// The four curve actions repaint both charts and refresh them also when the repaint fails.
static void RepaintSelectedCharts(TQelMainForm *Form)
{
    auto *spectrum = Form->findChild<TChart *>(QStringLiteral("chartSpecAnalysis"));
    // The exception is held back rather than swallowed. If Chart2's repaint throws, the spectrum's
    // repaint is skipped, both refreshes still run, and the rethrow at the end hands the failure
    // to the caller.
    std::exception_ptr failure;
    try {
        Form->Chart2->Repaint();
        if (spectrum)
            spectrum->Repaint();
    } catch (...) {
        failure = std::current_exception();
    }
    Form->Chart2->Refresh();
    if (spectrum)
        spectrum->Refresh();
    if (failure)
        std::rethrow_exception(failure);
}

// The curve itself is not touched here: the handler updates the caption and has the charts drawn
// again. The Y, Z and total handlers work the same way.
void TQelMainForm::actShockShowXExecute()
{
    SetCheckCaption(actShockShowX, QStringLiteral("Hide X"), QStringLiteral("Show X"));
    RepaintSelectedCharts(this);
}

void TQelMainForm::actShockShowYExecute()
{
    SetCheckCaption(actShockShowY, QStringLiteral("Hide Y"), QStringLiteral("Show Y"));
    RepaintSelectedCharts(this);
}

void TQelMainForm::actShockShowZExecute()
{
    SetCheckCaption(actShockShowZ, QStringLiteral("Hide Z"), QStringLiteral("Show Z"));
    RepaintSelectedCharts(this);
}

void TQelMainForm::actShockShowTotalExecute()
{
    SetCheckCaption(actShockShowTotal, QStringLiteral("Hide Total"), QStringLiteral("Show Total"));
    RepaintSelectedCharts(this);
}

// Repaints Chart2 alone, as the nearest handler does; btnToolsShockToolsClick disables the menu
// entries for both while the spectrum chart is switched on.
void TQelMainForm::actShockShowPointsExecute()
{
    SetCheckCaption(actShockShowPoints, QStringLiteral("Hide Points"), QStringLiteral("Show Points"));
    Chart2->Repaint();
}

void TQelMainForm::actShockShowNearestExecute()
{
    SetCheckCaption(actShockShowNearest, QStringLiteral("Hide Nearest"), QStringLiteral("Show Nearest"));
    Chart2->Repaint();
}

void TQelMainForm::actShockToolsIndicatorExecute()
{
    SetCheckCaption(actShockToolsIndicator, QStringLiteral("Hide Indicator"),
                    QStringLiteral("Show Indicator"));
    Chart2->Repaint();
    if (auto *spectrum = findChild<TChart *>(QStringLiteral("chartSpecAnalysis")))
        spectrum->Repaint();
}

// Checked means that the cursors follow the mouse, which is the unlocked state despite the
// action's name. That is why the checked caption offers "Lock Indicator". A cursor that has not
// been built is skipped.
void TQelMainForm::actShockIndicatorMouseLockExecute()
{
    SetCheckCaption(actShockIndicatorMouseLock, QStringLiteral("Lock Indicator"),
                    QStringLiteral("Unlock Indicator"));
    for (const char *name : {"Chart2ToolValueCursor", "SpecAnalysisToolValueCursor"})
        if (auto *cursor = findChild<TCursorTool *>(QLatin1String(name)))
            cursor->SetFollowMouse(actShockIndicatorMouseLock->isChecked());
}

// Checked means locked here, so the caption offers to unlock. One action governs both charts of
// the lower panel; Chart1 has its own.
void TQelMainForm::actShockGAxisLockExecute()
{
    SetCheckCaption(actShockGAxisLock, QStringLiteral("Unlock Acc. Axis"), QStringLiteral("Lock Acc. Axis"));
    LockAccelerationAxis(Chart2, actShockGAxisLock->isChecked());
    LockAccelerationAxis(findChild<TChart *>(QStringLiteral("chartSpecAnalysis")),
                         actShockGAxisLock->isChecked());
}

void TQelMainForm::actShockEventsGAxisLockExecute()
{
    SetCheckCaption(actShockEventsGAxisLock, QStringLiteral("Unlock Acc. Axis"),
                    QStringLiteral("Lock Acc. Axis"));
    LockAccelerationAxis(Chart1, actShockEventsGAxisLock->isChecked());
}

void TQelMainForm::actShockEventsToolsIndicatorExecute()
{
    // Only the menu button's caption changes; the action keeps its own.
    SetCheckCaption(barbtnShockEventsToolsIndicator, QStringLiteral("Hide Indicator"),
                    QStringLiteral("Show Indicator"));
    Chart1->Repaint();
}

void TQelMainForm::actShockShowEventsExecute()
{
    SelectedEventPanel->setVisible(actShockShowEvents->isChecked());
}

// The splitter goes with the panel, so no handle is left beside a hidden list.
void TQelMainForm::actShockShowTableExecute()
{
    ShockListPanel->setVisible(actShockShowTable->isChecked());
    Splitter3->setVisible(actShockShowTable->isChecked());
}

void TQelMainForm::btnToolsShockZoomResetClick()
{
    ResetZoom(SelectedShockChartInFront());
}

// Acts on the chart in front. An unzoomed chart is left alone; on a zoomed one with history on,
// each click takes back one zoom step.
void TQelMainForm::btnToolsShockZoomBackClick()
{
    TChart *chart = SelectedShockChartInFront();
    if (chart->IsZoomed())
        chart->UndoZoom();
}

void TQelMainForm::cxButtonEventsZoomResetClick()
{
    ResetZoom(Chart1);
}

void TQelMainForm::cxButtonEventsZoomBackClick()
{
    if (Chart1->IsZoomed())
        Chart1->UndoZoom();
}

// The two entries are set again at every opening, so they follow the current switch. This must
// precede popup, which returns at once without waiting for a choice.
void TQelMainForm::btnToolsShockToolsClick()
{
    const QObject *spectrumSwitch = findChild<QObject *>(QStringLiteral("swtSpecAnalysis"));
    const bool spectrumOn = spectrumSwitch && spectrumSwitch->property("checked").toBool();
    barbtnShockToolsNearest->setEnabled(!spectrumOn);
    barbtnShockToolsPoints->setEnabled(!spectrumOn);
    radmnuShockTools->popup(QCursor::pos());
}

void TQelMainForm::btnToolsShockSeriesVisibilityClick()
{
    radmnuShockVisibility->popup(QCursor::pos());
}

// Closes a gallery left open from an earlier choice, so that two are not shown over each other
// after the next one.
void TQelMainForm::btnToolsShockColorsClick()
{
    for (TColorGallery *g : {clrgalShockX, clrgalShockY, clrgalShockZ, clrgalShockTotal})
        g->setVisible(false);
    radmnuShockColors->popup(QCursor::pos());
}

void TQelMainForm::btnToolsShockIndicatorClick()
{
    radmnuShockEventsTools->popup(QCursor::pos());
}

void TQelMainForm::cxButtonSelectedShockCopyChartClick()
{
    radmnuSelectedShockCopyChart->popup(QCursor::pos());
}

// Choosing a menu entry opens the matching gallery; the colour is applied later, when that gallery
// reports a change.
void TQelMainForm::barbtnShockColorXClick()
{
    ShowGallery(clrgalShockX);
}
void TQelMainForm::barbtnShockColorYClick()
{
    ShowGallery(clrgalShockY);
}
void TQelMainForm::barbtnShockColorZClick()
{
    ShowGallery(clrgalShockZ);
}
void TQelMainForm::barbtnShockColorTotalClick()
{
    ShowGallery(clrgalShockTotal);
}

// The galleries map to Series2 for X, Series3 for Y, Series4 for Z and Series17 for the total.
void TQelMainForm::clrgalShockXChange()
{
    TakeGalleryColour(clrgalShockX, Series2);
}
void TQelMainForm::clrgalShockYChange()
{
    TakeGalleryColour(clrgalShockY, Series3);
}
void TQelMainForm::clrgalShockZChange()
{
    TakeGalleryColour(clrgalShockZ, Series4);
}
void TQelMainForm::clrgalShockTotalChange()
{
    TakeGalleryColour(clrgalShockTotal, Series17);
}

// Moves the navigator band to the time span that Chart1 currently shows. The question appears only
// while its check box is ticked, and any answer but OK returns before the band or the flag is
// touched.
void TQelMainForm::btnToolsShockSyncWNavClick()
{
    if (chboxDialogConfirmationsSync->isChecked() &&
        Dialogs().MessageBox(
            this,
            QStringLiteral("Do you really want to sync the navigator with the currently viewed "
                           "timespan?"),
            QStringLiteral("Confirmation"), TMsgIcon::Question, mbOK | mbCancel) != mbOK)
        return;
    // The plot's edges are pixels, which the bottom axis turns into axis values. The right edge is
    // taken 10 pixels further in: a plot from 50 to 650 gives the values at 50 and 640.
    const QRect plot = Chart1->ChartRect();
    TChartAxis *axis = Chart1->BottomAxis();
    NavigatorBand->SetStartValue(axis->CalcPosPoint(plot.left()));
    NavigatorBand->SetEndValue(axis->CalcPosPoint(plot.right() - 10));
    // Cleared before DoResized, like the two band ends, so that code run by that call finds the
    // final state.
    gNavigatorWholeRange = false;
    NavigatorBand->DoResized(this);
}
