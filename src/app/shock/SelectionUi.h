#pragma once
// Components of the event selection: the event-card layout view whose filter is the card filter, the
// "Filter Active" ribbon button, and the tool panels of the two shock tables with their next and
// previous buttons.
class QAction;
class QMainWindow;
class QToolButton;
class QWidget;
class TCardLayoutView;
struct TDockContent;
class TRibbonButton;
class TRibbonGroup;

struct TMainSelectionUi
{
    TCardLayoutView *cxGrid2DBLayoutView1 = nullptr;
    TRibbonButton *bbtnLFilterActive = nullptr;

    QWidget *pnlShockTableTools = nullptr; // tools of DBGrid1
    QToolButton *btnToolsNavigatorTablePrevEvent = nullptr;
    QToolButton *btnToolsNavigatorTableNextEvent = nullptr;
    QWidget *pnlFilterTableTools = nullptr; // tools of dbgFilteredShocks
    QToolButton *cxButton13 = nullptr;      // "Prev. Event"
    QToolButton *cxButton14 = nullptr;      // "Next Event"

    struct Places
    {
        TDockContent *shocksPanel; // the "Shocks" dock panel's content
        TRibbonGroup *filterGroup;
        QAction *filterAction; // actFilterActive
    };
    void SetupSelection(QMainWindow *form, const Places &places);
};
