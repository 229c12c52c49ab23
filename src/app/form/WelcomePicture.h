// The picture of the start screen: drawn from its vector source at the size the widget has, centred and
// as large as the widget allows, so it is crisp at every window size and never holds the window larger.
#pragma once

#include <QIcon>
#include <QWidget>

class TWelcomePicture : public QWidget
{
  public:
    explicit TWelcomePicture(QWidget *Parent = nullptr);
    QSize sizeHint() const override { return {480, 270}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
    // The rectangle the picture covers inside the widget.
    QRect PictureRect() const;

  protected:
    void paintEvent(QPaintEvent *Event) override;

  private:
    QIcon FPicture;
};
