#pragma once
// TQelMainForm: the program's main window. Its components come from the area structs it inherits
// (each area's <Area>Ui.h); its handlers are declared in each area's header part (<Area>Handlers.h,
// included inside the class body below) and implemented in that area's folder.
#include "app/form/ChartsUi.h"
#include "app/form/FormUi.h"
#include "app/grids/GridCells.h"
#include "app/grids/GridsUi.h"
#include "app/navigator/NavigatorUi.h"
#include "app/output/ExportsUi.h"
#include "app/output/PrintingUi.h"
#include "app/report/ReportSummariesUi.h"
#include "app/report/ReportUi.h"
#include "app/selected_event/SelectedEventUi.h"
#include "app/sensors/SensorsUi.h"
#include "app/settings/SettingsUi.h"
#include "app/shock/SelectionUi.h"
#include "app/shock/ShockToolsUi.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "datafile/uReadFileThread.h"
#include "datafile/uShockMetrics.h"
#include "platform/chart/TChartSeries.h"
#include "platform/print/TReportLink.h"

class QComboBox;
class QListWidgetItem;
class QModelIndex;
class QTableView;
class TClientDataSet;
class TColorCombo;
class TPrintPreviewWindow;
class TRibbonSpinEdit;
class TSpreadSheet;
class TWindowMessage;

class TQelMainForm : public QMainWindow,
                     public TMainRibbonUi,
                     public TMainBackstageUi,
                     public TMainPanelsUi,
                     public TMainReportUi,
                     public TMainGridsUi,
                     public TMainChartsUi,
                     public TMainNavigatorUi,
                     public TMainSettingsUi,
                     public TMainSensorsUi,
                     public TMainSelectedEventUi,
                     public TMainSelectionUi,
                     public TMainShockToolsUi,
                     public TMainExportsUi,
                     public TMainReportSummariesUi,
                     public TMainPrintingUi
{
    Q_OBJECT
  public:
    explicit TQelMainForm(QWidget *parent = nullptr);
    ~TQelMainForm() override;

    // Life of the window: creation (run by the constructor), first show, close.
    void FormCreate();
    void FormShow();
    void FormClose();

    // The parameters the program was started with (without the program itself); FormShow opens the
    // first. Set from the command line by main(); tests set them before the first show.
    QStringList CommandLineParams;

    // True from the start of a load until it completes, is refused or fails.
    bool IsLoading() const { return FLoadRunning; }
    TReadFileThread *ReadFileThread() const { return FReadFileThread; }
    // The window caption when no file is shown.
    static QString StartCaption();

    float AlarmLevel = 6.0f;

    // The areas of the window, each declaring its handlers and helpers in a header part of its own,
    // in the order a mission's data flows through them.
#include "app/form/ViewsHandlers.h"
#include "app/load/LoadHandlers.h"
#include "app/grids/GridsHandlers.h"
#include "app/navigator/NavigatorHandlers.h"
#include "app/shock/ShockHandlers.h"
#include "app/selected_event/SelectedEventHandlers.h"
#include "app/sensors/SensorsHandlers.h"
#include "app/report/ReportHandlers.h"
#include "app/output/OutputHandlers.h"
#include "app/settings/SettingsHandlers.h"

  protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

  private:
    void SetupViewButtons();

    void ConnectHandlers();
    void LoadOrWriteLogos(const QString &Folder);
    void StopReading();

    QPointer<TReadFileThread> FReadFileThread;
    QString FLoadFileName;
    bool FLoadRunning = false;
    bool FShown = false;
    bool FClosed = false;
};

extern TQelMainForm *QelMainForm;
