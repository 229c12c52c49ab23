// The loading box's bar. It keeps the load's step position (its value out of its
// maximum) and shows, within the current step, how far the step has come: the part of the rows that the
// message's "(i of n)" counts, or, while the file is read, a block that moves on with every block the
// reading thread begins. So the bar never stands still over a moving text and never disagrees with it.
#pragma once

#include <QLabel>
#include <QProgressBar>

class TLoadingBar : public QProgressBar
{
  public:
    using QProgressBar::QProgressBar;
    // The message shown above the bar, whose "(i of n)" count is the share of the step that is done.
    void SetMessage(QLabel *Message);
    // The share (0..1) of the current step that is done, as the message counts it.
    double StepFraction() const;
    // The reading thread began its n-th sample block.
    void BlockBegun(int N);
    int BlocksBegun() const { return FBlocks; }

  protected:
    void paintEvent(QPaintEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

  private:
    const QLabel *FMessage = nullptr;
    int FBlocks = 0;
};
