#pragma once
// A date-time picker with wheels for year, month, day, hour, minute and second. It holds its value as a
// day number since 1899-12-30 (milliseconds kept), shows it to the second, and reports every change of
// the value, whether from the user or from code.
#include <QWidget>

class QDateTimeEdit;

class TDateTimeWheelPicker : public QWidget
{
    Q_OBJECT
  public:
    explicit TDateTimeWheelPicker(QWidget *parent = nullptr);
    double Value() const { return FValue; }
    // Sets the value; EditValueChanged is raised when it differs from the current one.
    void SetValue(double DateTime);
    QDateTimeEdit *Editor() const { return FEdit; }

  signals:
    void EditValueChanged();

  private:
    void ShowValue();
    QDateTimeEdit *FEdit;
    double FValue = 0;
    bool FShowing = false;
};
