// "settings.ini": reading it into the option controls at start and writing them back at close; the
// change handlers of the date format and of the ToT and IoT number formats.
#include "app/form/uMain.h"
#include "app/settings/AnalogNames.h"
#include "app/settings/SettingsColors.h"
#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uShockMetrics.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartSeries.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"
#include "platform/ini/TIniFile.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>

namespace {
// The section names are shared by ReadSettingsFile and WriteSettingsFile. Changing one cuts off
// the values already stored under the old name: the next start finds no keys there and uses the
// defaults.
const QString kDate = QStringLiteral("Date");
const QString kCompany = QStringLiteral("Company");
const QString kGeneral = QStringLiteral("General Settings");
const QString kFileFolder = QStringLiteral("File&Folder");
// A key among the section names: it is needed for reading, for the note about a bad value and for
// writing.
const QString kReadMemoryLimit = QStringLiteral("Read Memory Limit MB");
const QString kAlarm = QStringLiteral("Alarm");
const QString kDecimals = QStringLiteral("Value Decimal Formats");
const QString kAnalog = QStringLiteral("Analog Settings");
const QString kColors = QStringLiteral("Colors");
const QString kEventsChart = QStringLiteral("Shock Events Chart");
const QString kSelectedChart = QStringLiteral("Selected Shock Event Chart");
const QString kSensorsChart = QStringLiteral("Sensors Chart");
const QString kMostImportant = QStringLiteral("Most Important Events");

// An index outside the combo's items leaves the combo as it is.
void SetItemIndex(QComboBox *combo, int index)
{
    // WriteSettingsFile stores currentIndex(), which is -1 for a combo with nothing selected; the
    // lower bound skips that value when it is read back.
    if (index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
}

QString BadValueNote(const QString &Section, const QString &Key, const QString &Stored,
                     const QString &Default)
{
    // One arg() call with four texts replaces the markers in a single pass, so a stored text that
    // itself contains "%2" is shown as it stands and does not swallow the key.
    return QStringLiteral("settings.ini: the value \"%1\" of \"%2\" in [%3] cannot be used; the default %4 "
                          "is used instead.")
        .arg(Stored, Key, Section, Default);
}

// A real as the file keeps it (at most 15 significant digits), or with 17 where 15 would not read back
// as the same value: an alarm limit stays exactly what it was.
QString ExactRealText(double Value)
{
    // 0.1 stays "0.1". The sum 0.1 + 0.2 gives "0.3" with 15 digits, which reads back as a
    // different double, so it is written as "0.30000000000000004".
    const QString text = QString::number(Value, 'g', 15);
    return text.toDouble() == Value ? text : QString::number(Value, 'g', 17);
}

// Puts a check action into the stored state the way a user would: by running it (through the ribbon
// button that carries it, where there is one), so that its handler applies the change.
void ApplyCheck(QAction *action, bool stored, TRibbonButton *button = nullptr)
{
    // Triggering a check action flips it, so one that already has the stored state must not be
    // run: it would end up in the opposite state.
    if (action->isChecked() == stored)
        return;
    if (button && button->defaultAction())
        button->defaultAction()->trigger();
    else
        action->trigger();
}
} // namespace

// The alarm spins in the order the file is read: each sensor's Min before its Max.
QList<TQelMainForm::TAlarmSetting> TQelMainForm::AlarmSettings() const
{
    // Positions count: WriteSettingsFile picks these entries by index, so a row that is added,
    // removed or moved needs the index list there changed too. The last column is used when the
    // key is missing or its value is not a finite number.
    return {
        {QStringLiteral("Acc. Min"), dxBarSpinAlarmAccMin, -6.0},
        {QStringLiteral("Acc. Max"), dxBarSpinAlarmAccMax, 6.0},
        {QStringLiteral("Temp. Min"), dxBarSpinAlarmTempMin, -4.0},
        {QStringLiteral("Temp. Max"), dxBarSpinAlarmTempMax, 40.0},
        {QStringLiteral("Pressure Min"), dxBarSpinAlarmPresMin, 0},
        {QStringLiteral("Pressure Max"), dxBarSpinAlarmPresMax, 1000.0},
        {QStringLiteral("A1 Min"), dxBarSpinAlarmA1Min, 0},
        {QStringLiteral("A1 Max"), dxBarSpinAlarmA1Max, 1000.0},
        {QStringLiteral("A2 Min"), dxBarSpinAlarmA2Min, 0},
        {QStringLiteral("A2 Max"), dxBarSpinAlarmA2Max, 1000.0},
        {QStringLiteral("A3 Min"), dxBarSpinAlarmA3Min, 0},
        {QStringLiteral("A3 Max"), dxBarSpinAlarmA3Max, 1000.0},
        {QStringLiteral("A4 Min"), dxBarSpinAlarmA4Min, 0},
        {QStringLiteral("A4 Max"), dxBarSpinAlarmA4Max, 1000.0},
        {QStringLiteral("RH Min"), dxBarSpinAlarmRHMin, 30.0},
        {QStringLiteral("RH Max"), dxBarSpinAlarmRHMax, 60.0},
        {QStringLiteral("Light Min"), dxBarSpinAlarmLiMin, 0},
        {QStringLiteral("Light Max"), dxBarSpinAlarmLiMax, 1000.0},
        {QStringLiteral("Battery Min"), dxBarSpinAlarmBatMin, 2.5},
        {QStringLiteral("Battery Max"), dxBarSpinAlarmBatMax, 4.5},
    };
}

// One list serves both reading and writing, so a key cannot differ between the two. The number in
// each row is the position of an item in the combo, used when the file has no such key; it is not
// a count of decimals.
QList<TQelMainForm::TDecimalsSetting> TQelMainForm::DecimalsSettings() const
{
    return {
        {QStringLiteral("Time"), cmbSettingsTimeDec, 3},
        {QStringLiteral("Acceleration"), cmbSettingsAccDec, 3},
        {QStringLiteral("DBC"), cmbSettingsDBCDec, 0},
        {QStringLiteral("Intesity"), cmbSettingsIntDec, 2},
        {QStringLiteral("Temperature"), cmbSettingsTempDec, 2},
        {QStringLiteral("Humidity"), cmbSettingsRHDec, 2},
        {QStringLiteral("Pressure"), cmbSettingsPresDec, 2},
        {QStringLiteral("Light"), cmbSettingsLiDec, 0},
        {QStringLiteral("Battery"), cmbSettingsBatDec, 2},
        {QStringLiteral("A1"), cmbSettingsA1Dec, 6},
        {QStringLiteral("A2"), cmbSettingsA2Dec, 6},
        {QStringLiteral("A3"), cmbSettingsA3Dec, 6},
        {QStringLiteral("A4"), cmbSettingsA4Dec, 6},
    };
}

// Each row fills one of the last two columns and leaves the other null: either a chart series that
// holds the colour itself, or the control in which it is chosen. The defaults are texts because
// they take the same way through StringToColor as the stored values, so they must be in a form it
// accepts.
QList<TQelMainForm::TColorSetting> TQelMainForm::ColorSettings() const
{
    return {
        {QStringLiteral("Acc. X Series"), QStringLiteral("clBlue"), Series2, nullptr},
        {QStringLiteral("Acc. Y Series"), QStringLiteral("clRed"), Series3, nullptr},
        {QStringLiteral("Acc. Z Series"), QStringLiteral("clGreen"), Series4, nullptr},
        {QStringLiteral("Acc. Total Series"), QStringLiteral("clBlack"), Series17, nullptr},
        {QStringLiteral("Sensors Left Inner"), QStringLiteral("clBlack"), nullptr, clrgalSensorsLeftAxisI},
        {QStringLiteral("Sensors Left Outer"), QStringLiteral("clRed"), nullptr, clrgalSensorsLeftAxisII},
        {QStringLiteral("Sensors Right Inner"), QStringLiteral("clBlue"), nullptr, clrgalSensorsRightAxisI},
        {QStringLiteral("Sensors Right Outer"), QStringLiteral("clGreen"), nullptr, clrgalSensorsRightAxisII},
        {QStringLiteral("Temperature"), QStringLiteral("clRed"), nullptr, ccmbSensorsTemp},
        {QStringLiteral("Temperature P"), QStringLiteral("clMaroon"), nullptr, ccmbSensorsTempP},
        {QStringLiteral("Temperature RH"), QStringLiteral("clFuchsia"), nullptr, ccmbSensorsTempRH},
        {QStringLiteral("Humidity"), QStringLiteral("clBlue"), nullptr, ccmbSensorsRH},
        {QStringLiteral("Pressure"), QStringLiteral("clGreen"), nullptr, ccmbSensorsPressure},
        {QStringLiteral("Light"), QStringLiteral("clOlive"), nullptr, ccmbSensorsLight},
        {QStringLiteral("Battery"), QStringLiteral("clNavy"), nullptr, ccmbSensorsBattery},
        {QStringLiteral("A1"), QStringLiteral("clBlack"), nullptr, ccmbSensorsA1},
        {QStringLiteral("A2"), QStringLiteral("clPurple"), nullptr, ccmbSensorsA2},
        {QStringLiteral("A3"), QStringLiteral("clGray"), nullptr, ccmbSensorsA3},
        {QStringLiteral("A4"), QStringLiteral("clSkyBlue"), nullptr, ccmbSensorsA4},
    };
}

// Asks the series if there is one, else the chooser. The class of the chooser is found by trial,
// as qobject_cast gives null for a class that does not match. The last line takes what remains to
// be a TColorCombo, so a row with a new kind of control needs a branch of its own here and in Set.
QColor TQelMainForm::TColorSetting::Get() const
{
    if (Series)
        return Series->Color();
    if (auto *combo = qobject_cast<const TColorComboBox *>(Chooser))
        return combo->ColorValue();
    if (auto *gallery = qobject_cast<const TColorGallery *>(Chooser))
        return gallery->ColorValue();
    return qobject_cast<const TColorCombo *>(Chooser)->Color();
}

// Tests in the same order as Get, so that a colour is written to the place it is read from. It can
// be const because the entry only points to the series or control that changes.
void TQelMainForm::TColorSetting::Set(const QColor &Color) const
{
    if (Series)
        Series->SetColor(Color);
    else if (auto *combo = qobject_cast<TColorComboBox *>(Chooser))
        combo->SetColorValue(Color);
    else if (auto *gallery = qobject_cast<TColorGallery *>(Chooser))
        gallery->Pick(Color); // as a click on a swatch: the gallery's owner applies the colour
    else
        qobject_cast<TColorCombo *>(Chooser)->SetColor(Color);
}

// Each read names the value to use when the key is missing, so an empty file gives a full set of
// defaults. Unusable numbers, limits, colours and analog names are collected in FStartNotes for
// ShowStartNotes instead of stopping the start. An item index out of range is passed over by
// SetItemIndex without a note.
void TQelMainForm::ReadSettingsFile(const QString &FileName)
{
    const TIniFile ini(FileName);

    SetItemIndex(cmbSettingsDateTimeFormat, ini.ReadInteger(kDate, QStringLiteral("Date Format"), 0));
    cxTextEditCompanyName->setText(ini.ReadString(kCompany, QStringLiteral("Name"), QStringLiteral("Qel")));
    chboxDialogConfirmationsSync->setChecked(
        ini.ReadBool(kGeneral, QStringLiteral("Sync Confirmations"), true));
    chboxShockChartPointAbsorption->setChecked(
        ini.ReadBool(kGeneral, QStringLiteral("Shock Chart Point Absorption"), true));
    SetItemIndex(cmbSettingsDefFileFilter,
                 ini.ReadInteger(kFileFolder, QStringLiteral("Default File Filter"), 0));
    {
        // 0 or no key: the program's own limit. A value the control cannot take is noted and not used.
        const QString text = ini.ReadString(kFileFolder, kReadMemoryLimit, QString()).trimmed();
        // Starts as true because a missing or blank entry is not parsed at all and counts as 0.
        // For other text toInt sets it, and "12x" makes it false.
        bool ok = true;
        const int limit = text.isEmpty() ? 0 : text.toInt(&ok, 10);
        // The control's own bounds are tested first, because a Qt spin box moves a value outside
        // them to the nearest bound without telling. After a bad value the control is left
        // untouched.
        if (!ok || limit < spnSettingsReadMemoryLimit->minimum() || limit > spnSettingsReadMemoryLimit->maximum())
            FStartNotes << BadValueNote(kFileFolder, kReadMemoryLimit, text, QStringLiteral("0 (automatic)"));
        else
            spnSettingsReadMemoryLimit->setValue(limit);
    }

    chboxLoadAccAlarmFromFile->setChecked(ini.ReadBool(kAlarm, QStringLiteral("Load Acc. from File"), true));
    for (const TAlarmSetting &s : AlarmSettings()) {
        // A limit must be a number: "nan" or "inf" would switch every comparison off.
        double value = ini.ReadFloat(kAlarm, s.Key, s.Default);
        if (!std::isfinite(value)) {
            // The key is read a second time as text, so that the note quotes what stands in the
            // file and not the converted number.
            FStartNotes << BadValueNote(kAlarm, s.Key, ini.ReadString(kAlarm, s.Key, QString()),
                                        FloatToStr(s.Default));
            value = s.Default;
        }
        s.Spin->SetValue(value);
    }
    // Alarm mode is switched on by its button, which also applies the limits read above.
    if (ini.ReadBool(kAlarm, QStringLiteral("Active"), false) && !actAlarmSet->isChecked())
        barbtnlrgAlarm->defaultAction()->trigger();

    for (const TDecimalsSetting &s : DecimalsSettings())
        SetItemIndex(s.Combo, ini.ReadInteger(kDecimals, s.Key, s.Default));

    // The four names are collected first and handed to UsableAnalogNames as one list. A missing
    // name falls back to its channel, "A1" for i = 0. SetAnalogNames then makes the result the
    // names that AnalogNameEdited returns to after a refused edit.
    QStringList stored;
    for (int i = 0; i < 4; ++i) {
        const QString channel = QStringLiteral("A%1").arg(i + 1);
        stored << ini.ReadString(kAnalog, channel + QStringLiteral(" Name"), channel);
    }
    SetAnalogNames(UsableAnalogNames(stored, &FStartNotes));

    // A colour text that is neither a name nor a number gives that key's default.
    for (const TColorSetting &s : ColorSettings()) {
        const QString text = ini.ReadString(kColors, s.Key, s.Default);
        QColor color;
        // Caught for each key separately, so that one bad text costs only its own colour and the
        // loop goes on with the next row.
        try {
            color = StringToColor(text);
        } catch (const std::exception &) {
            FStartNotes << BadValueNote(kColors, s.Key, text, s.Default);
            // The defaults in ColorSettings are names from the colour table, so this second
            // conversion, outside the try block's protection, finds its colour.
            color = StringToColor(s.Default);
        }
        s.Set(color);
    }

    // The defaults count as stored states: where a key is missing, an action that differs from its
    // default is triggered as well, and its handler runs.
    ApplyCheck(actShockEventsToolsIndicator,
               ini.ReadBool(kEventsChart, QStringLiteral("Indicator Visibility"), true));
    ApplyCheck(actShockEventsGAxisLock, ini.ReadBool(kEventsChart, QStringLiteral("Axis Zoom Lock"), true));

    ApplyCheck(actShockShowTable, ini.ReadBool(kSelectedChart, QStringLiteral("Table Visibility"), false));
    // The high-pass filter is off at every start, whatever was stored.
    swtHPFilter->setChecked(false);
    ApplyCheck(actShockShowTotal,
               ini.ReadBool(kSelectedChart, QStringLiteral("Total Series Visibility"), false));
    ApplyCheck(actShockShowX, ini.ReadBool(kSelectedChart, QStringLiteral("X Series Visibility"), true));
    ApplyCheck(actShockShowY, ini.ReadBool(kSelectedChart, QStringLiteral("Y Series Visibility"), true));
    ApplyCheck(actShockShowZ, ini.ReadBool(kSelectedChart, QStringLiteral("Z Series Visibility"), true));
    ApplyCheck(actShockShowPoints, ini.ReadBool(kSelectedChart, QStringLiteral("Points Visibility"), true));
    ApplyCheck(actShockShowNearest,
               ini.ReadBool(kSelectedChart, QStringLiteral("Nearest Visibility"), false));
    ApplyCheck(actShockToolsIndicator,
               ini.ReadBool(kSelectedChart, QStringLiteral("Indicator Visibility"), true));
    ApplyCheck(actShockIndicatorMouseLock,
               ini.ReadBool(kSelectedChart, QStringLiteral("Indicator Lock"), true));
    ApplyCheck(actShockGAxisLock, ini.ReadBool(kSelectedChart, QStringLiteral("Axis Zoom Lock"), true));

    ApplyCheck(actSensorsToolsPoints, ini.ReadBool(kSensorsChart, QStringLiteral("Points Visibility"), true));
    ApplyCheck(actSensorsToolsNearest,
               ini.ReadBool(kSensorsChart, QStringLiteral("Nearest Visibility"), false));
    ApplyCheck(actSensorsToolsIndicator,
               ini.ReadBool(kSensorsChart, QStringLiteral("Indicator Visibility"), true));
    ApplyCheck(actSensorIndicatorMouseLock,
               ini.ReadBool(kSensorsChart, QStringLiteral("Indicator Lock"), true));
    ApplyCheck(actSensorsAZoomRightII,
               ini.ReadBool(kSensorsChart, QStringLiteral("Right Outer Axis Zoom Lock"), true));
    ApplyCheck(actSensorsAZoomRightI,
               ini.ReadBool(kSensorsChart, QStringLiteral("Right Inner Axis Zoom Lock"), true));
    ApplyCheck(actSensorsAZoomLeftII,
               ini.ReadBool(kSensorsChart, QStringLiteral("Left Outer Axis Zoom Lock"), true));
    ApplyCheck(actSensorsAZoomLeftI,
               ini.ReadBool(kSensorsChart, QStringLiteral("Left Inner Axis Zoom Lock"), true));

    SetItemIndex(cmbOrderMostImporantBy, ini.ReadInteger(kMostImportant, QStringLiteral("Order By"), 0));
}

// Takes the values from the controls and stores them with one UpdateFile at the end. An empty
// result means success; otherwise it is the reason, which SaveSettingsFiles adds to its list of
// failed files. Sections and keys must match those in ReadSettingsFile: a difference raises no
// error, the next start just uses the default.
QString TQelMainForm::WriteSettingsFile(const QString &FileName)
{
    // Keys of the file that are not written here stay as they are.
    TIniFile ini(FileName);
    ini.WriteBool(kGeneral, QStringLiteral("Sync Confirmations"), chboxDialogConfirmationsSync->isChecked());
    ini.WriteBool(kGeneral, QStringLiteral("Shock Chart Point Absorption"),
                  chboxShockChartPointAbsorption->isChecked());
    ini.WriteInteger(kDate, QStringLiteral("Date Format"), cmbSettingsDateTimeFormat->currentIndex());
    ini.WriteString(kCompany, QStringLiteral("Name"), cxTextEditCompanyName->text());
    ini.WriteInteger(kFileFolder, QStringLiteral("Default File Filter"),
                     cmbSettingsDefFileFilter->currentIndex());
    ini.WriteInteger(kFileFolder, kReadMemoryLimit, spnSettingsReadMemoryLimit->value());

    ini.WriteBool(kAlarm, QStringLiteral("Active"), actAlarmSet->isChecked());
    ini.WriteBool(kAlarm, QStringLiteral("Load Acc. from File"), chboxLoadAccAlarmFromFile->isChecked());
    // Written in the order Acc, Temp, Pressure, RH, Light, Battery, A1 to A4.
    const QList<TAlarmSetting> alarms = AlarmSettings();
    // The numbers are positions in AlarmSettings: 0 to 5 are Acc, Temp and Pressure, 14 to 19 RH,
    // Light and Battery, 6 to 13 the analog channels. The list has to name every position, since a
    // limit left out here would not be saved.
    for (int i : {0, 1, 2, 3, 4, 5, 14, 15, 16, 17, 18, 19, 6, 7, 8, 9, 10, 11, 12, 13})
        ini.WriteString(kAlarm, alarms[i].Key, ExactRealText(alarms[i].Spin->Value()));

    // The position of the item is stored, not its pattern, so inserting or reordering items in a
    // combo changes what the numbers in existing files mean.
    for (const TDecimalsSetting &s : DecimalsSettings())
        ini.WriteInteger(kDecimals, s.Key, s.Combo->currentIndex());
    // Either form that ColorToString gives, a name or "$" with digits, is read back by
    // StringToColor.
    for (const TColorSetting &s : ColorSettings())
        ini.WriteString(kColors, s.Key, ColorToString(s.Get()));
    // The texts come from the fields in channel order; at the next start they go through
    // UsableAnalogNames again.
    QLineEdit *const names[] = {tedA1Name, tedA2Name, tedA3Name, tedA4Name};
    for (int i = 0; i < 4; ++i)
        ini.WriteString(kAnalog, QStringLiteral("A%1 Name").arg(i + 1), names[i]->text());

    ini.WriteBool(kEventsChart, QStringLiteral("Indicator Visibility"),
                  actShockEventsToolsIndicator->isChecked());
    ini.WriteBool(kEventsChart, QStringLiteral("Axis Zoom Lock"), actShockEventsGAxisLock->isChecked());

    // The key texts must equal the literals in ReadSettingsFile. "Indicator Visibility" occurs in
    // three sections and "Axis Zoom Lock" in two, so only the section tells which chart a value
    // belongs to.
    const std::pair<const char *, QAction *> selected[] = {
        {"Table Visibility", actShockShowTable},        {"Total Series Visibility", actShockShowTotal},
        {"X Series Visibility", actShockShowX},         {"Y Series Visibility", actShockShowY},
        {"Z Series Visibility", actShockShowZ},         {"Points Visibility", actShockShowPoints},
        {"Nearest Visibility", actShockShowNearest},    {"Indicator Visibility", actShockToolsIndicator},
        {"Indicator Lock", actShockIndicatorMouseLock}, {"Axis Zoom Lock", actShockGAxisLock}};
    // ReadSettingsFile does not look at this key: it sets the switch to off in any case.
    ini.WriteBool(kSelectedChart, QStringLiteral("HP Filtering"), swtHPFilter->isChecked());
    for (const auto &[key, action] : selected)
        ini.WriteBool(kSelectedChart, QLatin1String(key), action->isChecked());

    const std::pair<const char *, QAction *> sensors[] = {
        {"Nearest Visibility", actSensorsToolsNearest},
        {"Points Visibility", actSensorsToolsPoints},
        {"Indicator Visibility", actSensorsToolsIndicator},
        {"Indicator Lock", actSensorIndicatorMouseLock},
        {"Right Outer Axis Zoom Lock", actSensorsAZoomRightII},
        {"Right Inner Axis Zoom Lock", actSensorsAZoomRightI},
        {"Left Outer Axis Zoom Lock", actSensorsAZoomLeftII},
        {"Left Inner Axis Zoom Lock", actSensorsAZoomLeftI}};
    for (const auto &[key, action] : sensors)
        ini.WriteBool(kSensorsChart, QLatin1String(key), action->isChecked());

    ini.WriteInteger(kMostImportant, QStringLiteral("Order By"), cmbOrderMostImporantBy->currentIndex());
    return ini.UpdateFile() ? QString() : ini.LastError();
}

// The names as they stand in the fields, A1 at index 0. This includes a text just typed that
// AnalogNameEdited has yet to accept.
QStringList TQelMainForm::AnalogNames() const
{
    return {tedA1Name->text(), tedA2Name->text(), tedA3Name->text(), tedA4Name->text()};
}

// Names must hold at least four entries, as they are taken by index without a check. The names are
// not examined here, so the caller has to pass usable ones. Fields and FAcceptedAnalogNames are
// set together: the second is what a refused edit goes back to.
void TQelMainForm::SetAnalogNames(const QStringList &Names)
{
    QLineEdit *const edits[] = {tedA1Name, tedA2Name, tedA3Name, tedA4Name};
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(Names[i]);
    FAcceptedAnalogNames = Names;
}

// Judges one changed name, with Channel from 0 to 3, against the names in the other three fields.
// An accepted name becomes the new fallback for its channel; a refused one is replaced by the
// previous fallback and reported.
void TQelMainForm::AnalogNameEdited(int Channel)
{
    QLineEdit *const edits[] = {tedA1Name, tedA2Name, tedA3Name, tedA4Name};
    QStringList others = AnalogNames();
    // takeAt returns the name and also removes it from the list, so it is not compared with
    // itself. For Channel 1 the list then holds A1, A3 and A4.
    const QString name = others.takeAt(Channel);
    const QString problem = AnalogNameProblem(name, others);
    if (problem.isEmpty()) {
        FAcceptedAnalogNames[Channel] = name;
        return;
    }
    // The field keeps the last usable name.
    edits[Channel]->setText(FAcceptedAnalogNames[Channel]);
    Dialogs().MessageBox(this,
                         QStringLiteral("The name \"%1\" cannot be used for analog input A%2: %3")
                             .arg(name)
                             .arg(Channel + 1)
                             .arg(problem),
                         QStringLiteral("Error"), TMsgIcon::Error, mbOK);
}

// Shows what the start steps have collected in FStartNotes, from settings values to logo pictures,
// as a single message with a blank line between the notes. Without notes no dialog appears.
void TQelMainForm::ShowStartNotes()
{
    if (FStartNotes.isEmpty())
        return;
    const QString text = FStartNotes.join(QStringLiteral("\r\n\r\n"));
    // Emptied before the dialog opens: a further call, even one made while the message is still
    // showing, finds nothing to repeat.
    FStartNotes.clear();
    Dialogs().MessageBox(this, text, QStringLiteral("Information"), TMsgIcon::Information, mbOK);
}

// Gives the navigator series the colours chosen for the sensors. The two arrays are matched by
// position, for example SeriesNavRH and ccmbSensorsRH at index 3. A new sensor needs an entry at
// the same place in both, because the loop takes its length from the first array alone.
void TQelMainForm::ColourNavigatorSeries()
{
    TLineSeries *const series[] = {SeriesNavTemp,     SeriesNavTempP, SeriesNavTempRH,  SeriesNavRH,
                                   SeriesNavPressure, SeriesNavLight, SeriesNavBattery, SeriesNavA1,
                                   SeriesNavA2,       SeriesNavA3,    SeriesNavA4};
    TColorComboBox *const combos[] = {ccmbSensorsTemp,    ccmbSensorsTempP,    ccmbSensorsTempRH,
                                      ccmbSensorsRH,      ccmbSensorsPressure, ccmbSensorsLight,
                                      ccmbSensorsBattery, ccmbSensorsA1,       ccmbSensorsA2,
                                      ccmbSensorsA3,      ccmbSensorsA4};
    for (size_t i = 0; i < std::size(series); ++i)
        series[i]->SetColor(combos[i]->ColorValue());
}

// The formatter keeps its own copy of the pattern, since it is used long after this method has
// returned. A later change of gDateFormat therefore does not reach the axes until this method is
// called again.
void TQelMainForm::ApplyDateFormatToAxes()
{
    const QString pattern = gDateFormat + QStringLiteral(" hh:nn:ss");
    for (TChart *chart : {Chart1, ChartNavigator, ChartAllSensors})
        chart->BottomAxis()->SetLabelFormatter([pattern](double v) { return FormatDateTime(pattern, v); });
    // A second pass, so that no chart is refreshed while another still has the old formatter.
    for (TChart *chart : {Chart1, ChartNavigator, ChartAllSensors})
        chart->Refresh();
}

// gDateFormat has to be set first, because the axes and the patterns below are built from it. The
// axes are updated even when no mission is shown, so that a chart filled later has the right
// format. The report image comes last, when the axes already carry the new format.
void TQelMainForm::cmbSettingsDateTimeFormatPropertiesChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    gDateFormat = cmbSettingsDateTimeFormat->currentText();
    ApplyDateFormatToAxes();
    // No mission is shown (start-up, loading, refused file): nothing else carries a date.
    if (btngrpView->isHidden())
        return;
    UpdateMissionDetails();
    const QString withMs = gDateFormat + QStringLiteral(" hh:nn:ss.z");
    const QString withSeconds = gDateFormat + QStringLiteral(" hh:nn:ss");
    // Pairs each table with its time field and the precision it is shown in. With "dd.mm.yyyy"
    // chosen, the patterns are "dd.mm.yyyy hh:nn:ss.z" and "dd.mm.yyyy hh:nn:ss".
    const std::pair<TClientDataSet *, std::pair<const char *, QString>> fields[] = {
        {CLDS, {"Timestamp", withMs}},
        {ClientDataSet1, {"Timestamp", withSeconds}},
        {ClientDataSet2, {"Date and Time", withSeconds}},
        {ClientDataSet4, {"Timestamp", withMs}},
        {cldsSensorsGridTemp, {"Timestamp", withMs}},
        {cldsSensorsGridBattery, {"Timestamp", withMs}}};
    // The test for null passes over a table in which the field is not found; the others still get
    // their format.
    for (const auto &[table, field] : fields)
        if (TField *f = table->FindField(QLatin1String(field.first)))
            f->SetDisplayFormat(field.second);
    UpdateReportEventsChartImage();
}

// Rebuilds the X labels of Series1 after a change of the ToT or IoT format. The object name of
// Sender decides: a null Sender or another control ends the call, so renaming one of these two
// combos would stop the labels from following it.
void TQelMainForm::SettingsDecimalsFormatChanged(QObject *Sender)
{
    if (gCurrentFileName == QLatin1String("None"))
        return;
    if (!Sender || (Sender->objectName() != QLatin1String("cmbSettingsDBCDec") &&
                    Sender->objectName() != QLatin1String("cmbSettingsIntDec")))
        return;
    // Both patterns are read whichever combo has changed, because each label is written anew with
    // both values.
    const QString totPattern = cmbSettingsDBCDec->currentText();
    const QString iotPattern = cmbSettingsIntDec->currentText();
    // The smaller count keeps the index valid in both lists: with 12 events and 10 points, 10
    // labels are set.
    const int count = qMin(gEventList.Count(), Series1->Count());
    for (int i = 0; i < count; ++i) {
        // Both calculations take this variable, but the label does not use it. It starts at 0 for
        // each event, so nothing is carried over from the one before.
        double maxRun = 0;
        const double tot = CalcEventToT(i, maxRun);
        const double iot = CalcEventIoT(i, maxRun);
        // With the patterns "0" and "0.00", a ToT of 12 and an IoT of 3.456 give "12 - 3.46".
        Series1->SetXLabel(i, FormatFloat(totPattern, tot) + QStringLiteral(" - ") +
                                  FormatFloat(iotPattern, iot));
    }
    // One refresh after the loop is enough for the whole set of labels.
    Chart1->Refresh();
}
