#pragma once
// The report pages of the main window: the report cover and the report's main page inside the layout
// control dxLayoutControl1 (shown by ReportPanel), with the mission details, the status icons, the
// events-chart picture and the table of the ten most important events. Also the image list of small
// status pictures that the report and the views draw from.
#include "app/form/FormUi.h"

#include <QLabel>
#include <QList>

class QGroupBox;
class QScrollArea;
class QTableView;
class QVBoxLayout;

// A picture control: shows its picture scaled into its box and keeps the picture as assigned.
class TImage : public QLabel
{
    Q_OBJECT
  public:
    explicit TImage(QWidget *parent = nullptr);
    const TPicture &Picture() const { return FPicture; }
    void SetPicture(const TPicture &Picture);
    void SetImage(const QImage &Image) { SetPicture(TPicture{Image, "png"}); }
    void ClearPicture() { SetPicture(TPicture{}); }

    // The index of the image list entry last shown by SetImageIndex; -1 for any other picture.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(const TImageCollection *List, int Index);

  protected:
    void resizeEvent(QResizeEvent *e) override;

  private:
    void ShowScaled();
    TPicture FPicture;
    int FImageIndex = -1;
};

// The image list's pictures, drawn in code (16 x 16): 0 present, 1 not recorded, 2 alarm mark,
// 3 above the upper limit, 4 below the lower limit, 5 inside the limits, 8 all samples zero,
// 9 "Synced", 10 "Not Synced", 11 alarm.
void FillStatusImageList(TImageCollection *List);

struct TMainReportUi
{
    TImageCollection *ImageList1 = nullptr;

    // The report box: a page-wide column of the Report view's panel, placed by ReportPanelResize, that
    // holds the scrolling layout control with the pages.
    QWidget *cxScrollBox1 = nullptr;
    int ReportBoxWidth = 0; // a page, its gaps and the scroll bar
    QScrollArea *dxLayoutControl1 = nullptr;
    QWidget *dxLayoutReportCover = nullptr; // the cover page
    QWidget *dxLayoutReportPage = nullptr;  // the report's main page; its layout takes more sections
    QVBoxLayout *ReportPageLayout = nullptr;

    // "REPORT MADE USING TIME FILTERING" on the page and on the cover; hidden at first.
    QLabel *dxLayoutItemReportIsFiltered = nullptr;
    QLabel *dxLayoutItemReportIsFilteredCover = nullptr;
    // "The file has no configuration options to display." on the page and on the cover.
    QLabel *dxLayoutLabeledNoConfigOptions = nullptr;
    QLabel *lblReportCoverNoConfigOptions = nullptr;
    // The five configuration rows ("Logger firmware:" ... "Options:") of the page (dxLayoutItem3 to 7)
    // and of the cover (dxLayoutItem65, 67 to 70); each row holds its caption and its value label.
    QList<QWidget *> ReportConfigItems;
    QList<QWidget *> ReportCoverConfigItems;

    // Report page: "Mission Info", "Mission Details", "Data Logger Configuration".
    QLabel *LblMissionID = nullptr;
    QLabel *lblMissionTitle = nullptr;
    QLabel *lblMissionOperator = nullptr;
    QLabel *LblBeginTime = nullptr;
    QLabel *LblEndTime = nullptr;
    QLabel *LblEventsNo = nullptr;
    QLabel *lblTotalIntensity = nullptr;
    QLabel *RepLblConfigLoggerFirmware = nullptr;
    QLabel *RepLblConfigShockCtrl = nullptr;
    QLabel *RepLblConfigRecCtrl = nullptr;
    QLabel *RepLblConfigEnvData = nullptr;
    QLabel *RepLblConfigOptions = nullptr;

    // The same on the cover.
    QLabel *lblReportCoverMissionID = nullptr;
    QLabel *lblReportCoverMissionTitle = nullptr;
    QLabel *lblReportCoverMissionOperator = nullptr;
    QLabel *lblReportCoverMissionBegin = nullptr;
    QLabel *lblReportCoverMissionEnd = nullptr;
    QLabel *lblReportCoverMissionShocks = nullptr;
    QLabel *lblReportCoverTotalIntensity = nullptr;
    QLabel *lblReportCoverConfFirmware = nullptr;
    QLabel *lblReportCoverConfShockCtrl = nullptr;
    QLabel *lblReportCoverConfRecordCtrl = nullptr;
    QLabel *lblReportCoverConfEnv = nullptr;
    QLabel *lblReportCoverConfOptions = nullptr;

    TImage *imgReportCoverLogo = nullptr;
    QLabel *lblReportCoverTitle = nullptr; // "Mission Report"

    // Status icons (page, cover): shocks, temperature, humidity, light, temperature of the pressure
    // sensor, temperature of the humidity sensor, pressure, analog inputs.
    TImage *Image2 = nullptr;
    TImage *Image3 = nullptr;
    TImage *Image4 = nullptr;
    TImage *Image5 = nullptr;
    TImage *Image6 = nullptr;
    TImage *Image7 = nullptr;
    TImage *Image8 = nullptr;
    TImage *Image13 = nullptr;
    TImage *imgReportCoverStatusAcc = nullptr;
    TImage *imgReportCoverStatusT = nullptr;
    TImage *imgReportCoverStatusRH = nullptr;
    TImage *imgReportCoverStatusL = nullptr;
    TImage *imgReportCoverStatusTP = nullptr;
    TImage *imgReportCoverStatusTRH = nullptr;
    TImage *imgReportCoverStatusP = nullptr;
    TImage *imgReportCoverStatusAn = nullptr;

    // "Shock Events Summary": the events-chart picture and "The 10 most important Shock Events".
    QGroupBox *dxLayoutGroup15 = nullptr;
    TImage *Image10 = nullptr;
    QWidget *cxGrid1 = nullptr;
    QTableView *cxGrid1DBTableView1 = nullptr;

    // Builds the pages into ReportPanel (a page of the main panel).
    void SetupReport(QWidget *ReportPanel);
};
