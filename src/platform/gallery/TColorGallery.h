#pragma once
// A colour gallery: a grid of colour swatches with one chosen colour. A click on a swatch makes its
// colour the chosen one and emits Change.
#include <QColor>
#include <QWidget>

class QToolButton;

class TColorGallery : public QWidget
{
    Q_OBJECT
  public:
    TColorGallery(const QString &name, const QColor &start, QWidget *parent = nullptr);

    QColor ColorValue() const { return FColor; }
    // Sets the chosen colour without emitting Change.
    void SetColorValue(const QColor &c);
    // The swatches offered, in their order on the grid.
    static const QList<QColor> &Swatches();
    // Picks a colour as a click on its swatch does (also a colour that has no swatch).
    void Pick(const QColor &c);

  signals:
    void Change();

  private:
    QColor FColor;
};
