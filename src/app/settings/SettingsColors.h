#pragma once
// Colours as the settings file writes them: the name of a named colour ("clRed"), else "$" and eight
// hexadecimal digits of the value 00BBGGRR. Also the colour choosers of the options and the ribbon.
#include <QColor>
#include <QComboBox>
#include <QString>

QString ColorToString(const QColor &color);
// A name (any case), "$" with hexadecimal digits or a decimal number. Any other text raises Exception.
QColor StringToColor(const QString &text);

// A colour chooser: the named colours as items, a colour outside them as one more item.
class TColorCombo : public QComboBox
{
    Q_OBJECT
  public:
    TColorCombo(const QString &name, const QColor &color, QWidget *parent = nullptr);
    QColor Color() const;
    void SetColor(const QColor &color);

  signals:
    // Each change of the chosen colour, by the user or the program.
    void colorChanged(const QColor &color);
};
