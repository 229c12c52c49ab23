/*
 * Builds two modal dialogs that share the main window as parent: one picks the time span of the
 * report, the other picks what a printed report shows. In the span dialog, a picker change runs a
 * rule that keeps the begin before the end and both inside the file's range, and a correction made
 * by a rule can run the rules again. SetSpan switches those rules off while it loads both ends.
 * The configuration dialog sets its ticks anew from the sensor flags when it is shown. Both report
 * back through the dialog result, and the caller then reads the pickers or boxes.
 */
#include "app/report/ReportDialogs.h"
#include "app/form/ComponentNames.h"

#include "app/form/uMain.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/dialogs/TDateTimeWheelPicker.h"
#include "platform/format/FormatDateTime.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Both pointers are null until CreateReportDialogs has run and again after the dialog is
// destroyed. ReportBegin and ReportEnd test the first one and fall back to the file's range, so it
// must not be left dangling.
TfrmReportFiltering *frmReportFiltering = nullptr;
TfrmReportConf *frmReportConf = nullptr;

namespace {
// Date-times here are doubles counted in days, so one second is 1/86400 of a day.
constexpr double kOneSecond = 1.0 / 86400.0;

// A date-time as the user's locale writes it: short date and long time, to the second.
QString LocaleDateTimeText(double DateTime)
{
    // Only hour, minute and second go into the text, so two times within the same second give
    // equal text. The begin rule relies on this to treat them as one moment.
    const TDateTimeParts p = DecodeDateTime(DateTime);
    const QLocale locale = QLocale::system();
    return locale.toString(p.date, QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(QTime(p.hour, p.minute, p.second), QLocale::LongFormat);
}

// Moves the dialog so that its middle lies on the owner's middle; without an owner it stays where
// it is. The dialog's rect starts at 0,0, so its centre is half its size: an owner at 100,100
// sized 800 x 600 has its centre at 499,399, and a 417 x 314 dialog (centre 208,156) goes to
// 291,243.
void CenterOn(QWidget *dialog, QWidget *owner)
{
    if (owner)
        dialog->move(owner->geometry().center() - dialog->rect().center());
}
} // namespace

void CreateReportDialogs(TQelMainForm *Form)
{
    // The form becomes the Qt parent and deletes both dialogs with itself, so nobody else needs to
    // delete them.
    frmReportConf = new TfrmReportConf(Form);
    frmReportFiltering = new TfrmReportFiltering(Form);
}

// ---- Report filtering ----

TfrmReportFiltering::TfrmReportFiltering(TQelMainForm *Form) : QDialog(Form), FForm(Form)
{
    setObjectName(QStringLiteral("frmReportFiltering"));
    setWindowTitle(QStringLiteral("Report Filtering"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto *outer = new QVBoxLayout(this);
    auto *box = Named(new QScrollArea(this), "scrReportFilteringBody");
    box->setWidgetResizable(true);
    auto *body = new QWidget(box);
    body->setAutoFillBackground(true);
    // Works on a copy of the body's palette and changes just the Window role, so the background is
    // white under any system theme while the other colours stay as they were.
    QPalette pal = body->palette();
    pal.setColor(QPalette::Window, Qt::white);
    body->setPalette(pal);
    box->setWidget(body);
    outer->addWidget(box);
    auto *l = new QVBoxLayout(body);
    cxLabel1 = Named(new QLabel(QStringLiteral("Report Begin Date & Time:"), body), "cxLabel1");
    cxLabel1->setTextFormat(Qt::PlainText);
    dtwpReportBeginDateTime = Named(new TDateTimeWheelPicker(body), "dtwpReportBeginDateTime");
    cxLabel2 = Named(new QLabel(QStringLiteral("Report End Date & Time:"), body), "cxLabel2");
    cxLabel2->setTextFormat(Qt::PlainText);
    dtwpReportEndDateTime = Named(new TDateTimeWheelPicker(body), "dtwpReportEndDateTime");
    l->addWidget(cxLabel1);
    l->addWidget(dtwpReportBeginDateTime);
    l->addWidget(cxLabel2);
    l->addWidget(dtwpReportEndDateTime);
    auto *buttons = new QHBoxLayout;
    btnResetTimeFilteringToReport =
        Named(new QPushButton(QStringLiteral("Reset Filtering"), body), "btnResetTimeFilteringToReport");
    btnApplyTimeFilteringToReport =
        Named(new QPushButton(QStringLiteral("Apply Filtering"), body), "btnApplyTimeFilteringToReport");
    for (QPushButton *b : {btnResetTimeFilteringToReport, btnApplyTimeFilteringToReport}) {
        b->setFixedSize(150, 42);
        // Push buttons in a QDialog are auto-default unless told otherwise. Both of these close
        // the dialog, so Enter pressed while editing a picker could end the dialog early.
        b->setAutoDefault(false);
    }
    buttons->addWidget(btnResetTimeFilteringToReport);
    buttons->addStretch();
    buttons->addWidget(btnApplyTimeFilteringToReport);
    l->addLayout(buttons);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it and no
    // explicit size is needed.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnApplyTimeFilteringToReport, &QPushButton::clicked, this,
            [this] { btnApplyTimeFilteringToReportClick(); });
    connect(btnResetTimeFilteringToReport, &QPushButton::clicked, this,
            [this] { btnResetTimeFilteringToReportClick(); });
    // The rules are connected after both pickers exist, because each rule reads both values
    // whichever picker changed.
    connect(dtwpReportBeginDateTime, &TDateTimeWheelPicker::EditValueChanged, this,
            [this] { dtwpReportBeginDateTimePropertiesEditValueChanged(); });
    connect(dtwpReportEndDateTime, &TDateTimeWheelPicker::EditValueChanged, this,
            [this] { dtwpReportEndDateTimePropertiesEditValueChanged(); });
}

TfrmReportFiltering::~TfrmReportFiltering()
{
    // The test keeps a second instance from clearing the pointer to the one in use.
    if (frmReportFiltering == this)
        frmReportFiltering = nullptr;
}

void TfrmReportFiltering::SetSpan(double Begin, double End)
{
    // Without the flag the new begin would be checked against the old end. With an old span of 1
    // to 2 January and a new begin of 5 January, the begin rule would pull it back to one second
    // before the old end. The values are stored without being held to the file's range.
    FPresetting = true;
    dtwpReportBeginDateTime->SetValue(Begin);
    dtwpReportEndDateTime->SetValue(End);
    FPresetting = false;
}

void TfrmReportFiltering::btnApplyTimeFilteringToReportClick()
{
    accept();
}

void TfrmReportFiltering::btnResetTimeFilteringToReportClick()
{
    // FPresetting is not set here, so the picker rules see these changes as they see a user's. The
    // dialog then closes with the same accepted result as Apply; the difference lies in the picker
    // values alone.
    dtwpReportBeginDateTime->SetValue(FForm->FFileBeginTime);
    dtwpReportEndDateTime->SetValue(FForm->FFileEndTime);
    accept();
}

// Each rule's own change re-raises the rules. The begin rule lets the file's start win over "one
// second before the end", so a span shorter than a second at the file's start ends the chain; the
// depth bound ends any other chain of changes that a span outside the file could start.
void TfrmReportFiltering::dtwpReportBeginDateTimePropertiesEditValueChanged()
{
    // FRuleDepth is shared by both rules and counts the handlers now running inside one another.
    // Values 0 to 8 pass, so at most nine levels run before a further change is left as it is.
    if (gBusy || FPresetting || FRuleDepth > 8)
        return;
    ++FRuleDepth;
    const double b = dtwpReportBeginDateTime->Value();
    const double e = dtwpReportEndDateTime->Value();
    // Begin 10:00:05 with end 10:00:03 becomes 10:00:02. The text comparison also catches a begin
    // that is earlier by less than a second: 10:00:05.2 and 10:00:05.9 read the same, so the begin
    // moves to 10:00:04.9.
    if (b >= e || LocaleDateTimeText(b) == LocaleDateTimeText(e)) {
        double target = e - kOneSecond;
        // If the file starts at 10:00:03 and the end is 10:00:03 too, the target 10:00:02 lies
        // before the file and the begin becomes 10:00:03, equal to the end.
        if (target < FForm->FFileBeginTime)
            target = FForm->FFileBeginTime;
        dtwpReportBeginDateTime->SetValue(target);
    } else if (b <= FForm->FFileBeginTime) {
        dtwpReportBeginDateTime->SetValue(FForm->FFileBeginTime);
    }
    --FRuleDepth;
}

void TfrmReportFiltering::dtwpReportEndDateTimePropertiesEditValueChanged()
{
    if (gBusy || FPresetting || FRuleDepth > 8)
        return;
    ++FRuleDepth;
    const double b = dtwpReportBeginDateTime->Value();
    const double e = dtwpReportEndDateTime->Value();
    // This rule moves the end and leaves the begin alone. An end after the begin is cut to the
    // file's end; otherwise it is put one second after the begin, so begin 10:00:05 with end
    // 10:00:02 gives an end of 10:00:06.
    if (e > b) {
        if (e >= FForm->FFileEndTime)
            dtwpReportEndDateTime->SetValue(FForm->FFileEndTime);
    } else {
        dtwpReportEndDateTime->SetValue(b + kOneSecond);
    }
    --FRuleDepth;
}

// ---- Report configuration ----

TfrmReportConf::TfrmReportConf(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmReportConf"));
    setWindowTitle(QStringLiteral("Report configuration"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(417, 314);
    auto *l = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0, column = 0;
    // Creates a box and puts it in the next free cell, left to right in two columns. Row and
    // column are captured by reference and move on with each call, so the order of the calls is
    // the order on screen: the third box lands in row 1, column 0.
    auto check = [&](const char *name, const QString &caption) {
        auto *c = Named(new QCheckBox(caption, this), name);
        grid->addWidget(c, row, column);
        if (++column == 2) {
            column = 0;
            ++row;
        }
        return c;
    };
    chkReportConfShowLogo = check("chkReportConfShowLogo", QStringLiteral("Show Report Cover Logo"));
    chkReportConfShowShockSummary =
        check("chkReportConfShowShockSummary", QStringLiteral("Show Shock Summary"));
    chkReportConfShowTSummary =
        check("chkReportConfShowTSummary", QStringLiteral("Show Temperature Summary"));
    chkReportConfShowTPSummary =
        check("chkReportConfShowTPSummary", QStringLiteral("Show Temperature Pressure Summary"));
    chkReportConfShowTRHSummary =
        check("chkReportConfShowTRHSummary", QStringLiteral("Show Temperature Humidity Summary"));
    chkReportConfShowPSummary = check("chkReportConfShowPSummary", QStringLiteral("Show Pressure Summary"));
    chkReportConfShowRHSummary = check("chkReportConfShowRHSummary", QStringLiteral("Show Humidity Summary"));
    chkReportConfShowLSummary = check("chkReportConfShowLSummary", QStringLiteral("Show Light Summary"));
    chkReportConfShowA1Summary = check("chkReportConfShowA1Summary", QStringLiteral("Show A1 Summary"));
    chkReportConfShowA2Summary = check("chkReportConfShowA2Summary", QStringLiteral("Show A2 Summary"));
    chkReportConfShowA3Summary = check("chkReportConfShowA3Summary", QStringLiteral("Show A3 Summary"));
    chkReportConfShowA4Summary = check("chkReportConfShowA4Summary", QStringLiteral("Show A4 Summary"));
    l->addLayout(grid);
    chkReportConfApplyFiltering = Named(
        new QCheckBox(
            QStringLiteral("Apply current Overview chart selection as time filtering of the report"), this),
        "chkReportConfApplyFiltering");
    l->addWidget(chkReportConfApplyFiltering);
    for (const QString &text :
         {QStringLiteral("Report logo, chart images and alarm values are applied when the file is loaded."),
          QStringLiteral(" Please reload the file to see the changes in the report!")}) {
        auto *t = new QLabel(text, this);
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        l->addWidget(t);
    }
    auto *buttons = new QHBoxLayout;
    cxReportConfigCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "cxReportConfigCancel");
    btnReportConfigOK = Named(new QPushButton(QStringLiteral("OK"), this), "btnReportConfigOK");
    buttons->addWidget(cxReportConfigCancel);
    buttons->addStretch();
    buttons->addWidget(btnReportConfigOK);
    l->addLayout(buttons);
    connect(btnReportConfigOK, &QPushButton::clicked, this, [this] { btnReportConfigOKClick(); });
    connect(cxReportConfigCancel, &QPushButton::clicked, this, [this] { cxReportConfigCancelClick(); });
}

TfrmReportConf::~TfrmReportConf()
{
    if (frmReportConf == this)
        frmReportConf = nullptr;
}

void TfrmReportConf::showEvent(QShowEvent *e)
{
    // The presets run at each show event, so ticks from an earlier use are not kept. A caller that
    // wants other ticks has to set them after the dialog is shown.
    QDialog::showEvent(e);
    CenterOn(this, parentWidget());
    FormActivate();
}

void TfrmReportConf::FormActivate()
{
    chkReportConfShowLogo->setChecked(true);
    // Pairs each summary box with its presence flag. The table is built on each call so that it
    // picks up the flags as they are now; the shock flag has the opposite sense and is negated.
    const struct
    {
        QCheckBox *Box;
        bool Present;
    } presets[] = {{chkReportConfShowShockSummary, !gNoShockData},
                   {chkReportConfShowTSummary, gSensorPresentTemp},
                   {chkReportConfShowTPSummary, gSensorPresentTempP},
                   {chkReportConfShowTRHSummary, gSensorPresentTempRH},
                   {chkReportConfShowPSummary, gSensorPresentPressure},
                   {chkReportConfShowRHSummary, gSensorPresentRH},
                   {chkReportConfShowLSummary, gSensorPresentLight},
                   {chkReportConfShowA1Summary, gSensorPresentA1},
                   {chkReportConfShowA2Summary, gSensorPresentA2},
                   {chkReportConfShowA3Summary, gSensorPresentA3},
                   {chkReportConfShowA4Summary, gSensorPresentA4}};
    for (const auto &p : presets) {
        // A channel without data gets a box that is both disabled and unticked, so code that reads
        // the tick alone also sees it as left out.
        p.Box->setEnabled(p.Present);
        p.Box->setChecked(p.Present);
    }
    chkReportConfApplyFiltering->setChecked(false);
}

void TfrmReportConf::btnReportConfigOKClick()
{
    accept();
}

void TfrmReportConf::cxReportConfigCancelClick()
{
    // The ticks are not put back on Cancel, so a caller must check the dialog result before it
    // reads the boxes.
    reject();
}
