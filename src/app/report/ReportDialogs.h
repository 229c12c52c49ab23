#pragma once
// The two report dialogs, created once at program start and shown modally through the dialogs
// service: the report-filtering dialog (the span of the report) and the report-configuration dialog
// (what a printed report shows).
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TDateTimeWheelPicker;
class TQelMainForm;

class TfrmReportFiltering : public QDialog
{
    Q_OBJECT
  public:
    // Form: the main window, whose file range bounds the span.
    explicit TfrmReportFiltering(TQelMainForm *Form);
    ~TfrmReportFiltering() override;

    QLabel *cxLabel1 = nullptr;
    TDateTimeWheelPicker *dtwpReportBeginDateTime = nullptr;
    QLabel *cxLabel2 = nullptr;
    TDateTimeWheelPicker *dtwpReportEndDateTime = nullptr;
    QPushButton *btnResetTimeFilteringToReport = nullptr;
    QPushButton *btnApplyTimeFilteringToReport = nullptr;

    // Sets both ends at once without the picker rules (the presets of a load).
    void SetSpan(double Begin, double End);

    void btnApplyTimeFilteringToReportClick();
    void btnResetTimeFilteringToReportClick();
    void dtwpReportBeginDateTimePropertiesEditValueChanged();
    void dtwpReportEndDateTimePropertiesEditValueChanged();

  private:
    TQelMainForm *FForm;
    bool FPresetting = false;
    int FRuleDepth = 0;
};

class TfrmReportConf : public QDialog
{
    Q_OBJECT
  public:
    explicit TfrmReportConf(QWidget *Parent);
    ~TfrmReportConf() override;

    QCheckBox *chkReportConfShowLogo = nullptr;
    QCheckBox *chkReportConfShowShockSummary = nullptr;
    QCheckBox *chkReportConfShowTSummary = nullptr;
    QCheckBox *chkReportConfShowTPSummary = nullptr;
    QCheckBox *chkReportConfShowTRHSummary = nullptr;
    QCheckBox *chkReportConfShowPSummary = nullptr;
    QCheckBox *chkReportConfShowRHSummary = nullptr;
    QCheckBox *chkReportConfShowLSummary = nullptr;
    QCheckBox *chkReportConfShowA1Summary = nullptr;
    QCheckBox *chkReportConfShowA2Summary = nullptr;
    QCheckBox *chkReportConfShowA3Summary = nullptr;
    QCheckBox *chkReportConfShowA4Summary = nullptr;
    QCheckBox *chkReportConfApplyFiltering = nullptr;
    QPushButton *cxReportConfigCancel = nullptr;
    QPushButton *btnReportConfigOK = nullptr;

    // The presets of every activation.
    void FormActivate();
    void btnReportConfigOKClick();
    void cxReportConfigCancelClick();

  protected:
    void showEvent(QShowEvent *e) override;
};

// Creates both dialogs, owned by the main window, at its creation.
void CreateReportDialogs(TQelMainForm *Form);

extern TfrmReportFiltering *frmReportFiltering;
extern TfrmReportConf *frmReportConf;
