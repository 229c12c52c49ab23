#pragma once
// A layout that places its widgets left to right in the order added and wraps to a new row when the
// width runs out.
#include <QLayout>

class TFlowLayout : public QLayout
{
  public:
    explicit TFlowLayout(QWidget *parent = nullptr, int spacing = 6);
    ~TFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return static_cast<int>(FItems.size()); }
    QLayoutItem *itemAt(int index) const override { return FItems.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return DoLayout(QRect(0, 0, width, 0), true); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect &rect) override;

  private:
    int DoLayout(const QRect &rect, bool testOnly) const;
    QList<QLayoutItem *> FItems;
    int FSpacing;
};
