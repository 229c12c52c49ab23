/*
 * Keeps one day number as the value and mirrors it in a date-time editor. User edits go through
 * SetValue, which stores the value, has ShowValue write it back to the editor and then raises the
 * signal. FShowing tells such a write apart from a user's edit.
 */
#include "platform/dialogs/TDateTimeWheelPicker.h"

#include "platform/format/FormatDateTime.h"

#include <QDateTimeEdit>
#include <QVBoxLayout>

TDateTimeWheelPicker::TDateTimeWheelPicker(QWidget *parent) : QWidget(parent), FEdit(new QDateTimeEdit(this))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    FEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    FEdit->setTimeSpec(Qt::UTC); // a calendar value: no time-zone shifts
    FEdit->setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC));
    l->addWidget(FEdit);
    ShowValue();
    connect(FEdit, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &dt) {
        if (FShowing)
            return;
        const QTime t = dt.time();
        SetValue(EncodeDateTime(dt.date(), t.hour(), t.minute(), t.second(), 0));
    });
}

void TDateTimeWheelPicker::SetValue(double DateTime)
{
    if (DateTime == FValue)
        return;
    FValue = DateTime;
    ShowValue();
    emit EditValueChanged();
}

void TDateTimeWheelPicker::ShowValue()
{
    const TDateTimeParts p = DecodeDateTime(FValue);
    // Without the flag, the write below would come back through dateTimeChanged and replace the
    // value with one whose milliseconds are 0.
    FShowing = true;
    FEdit->setDateTime(QDateTime(p.date, QTime(p.hour, p.minute, p.second), Qt::UTC));
    FShowing = false;
}
