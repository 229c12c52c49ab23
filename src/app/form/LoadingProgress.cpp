#include "app/form/LoadingProgress.h"

#include <QEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionProgressBar>
#include <algorithm>

namespace {
const int kScale = 1000;  // sub-steps per step
const int kBlockRun = 16; // blocks for the moving block to cross the bar once
} // namespace

void TLoadingBar::SetMessage(QLabel *Message)
{
    FMessage = Message;
    Message->installEventFilter(this);
}

bool TLoadingBar::eventFilter(QObject *Watched, QEvent *Event)
{
    // The message drawn anew (a new text): the bar follows its count.
    if (Watched == FMessage && Event->type() == QEvent::Paint)
        update();
    return false;
}

double TLoadingBar::StepFraction() const
{
    static const QRegularExpression count(QStringLiteral("\\((\\d+) of (\\d+)\\)"));
    if (!FMessage)
        return 0;
    const QRegularExpressionMatch m = count.match(FMessage->text());
    const double n = m.hasMatch() ? m.captured(2).toDouble() : 0;
    return n > 0 ? std::clamp(m.captured(1).toDouble() / n, 0.0, 1.0) : 0.0;
}

void TLoadingBar::BlockBegun(int N)
{
    FBlocks = N;
    update();
}

void TLoadingBar::paintEvent(QPaintEvent *)
{
    const double fraction = StepFraction();
    QStyleOptionProgressBar opt;
    initStyleOption(&opt);
    QPainter p(this);
    const bool reading = value() == minimum() && fraction == 0 && FBlocks > 0;
    if (!reading) {
        opt.minimum = minimum() * kScale;
        opt.maximum = maximum() * kScale;
        opt.progress = value() * kScale + int(fraction * kScale);
        if (value() >= maximum())
            opt.progress = opt.maximum;
        style()->drawControl(QStyle::CE_ProgressBar, &opt, &p, this);
        return;
    }
    // Reading: the groove with a block a quarter of its width that steps on with every block begun.
    opt.progress = opt.minimum;
    style()->drawControl(QStyle::CE_ProgressBarGroove, &opt, &p, this);
    const QRect groove = style()->subElementRect(QStyle::SE_ProgressBarContents, &opt, this);
    const int w = std::max(8, groove.width() / 4);
    const int step = (FBlocks - 1) % (2 * kBlockRun);
    const int pos = step < kBlockRun ? step : 2 * kBlockRun - step; // back and forth
    const int x = groove.left() + (groove.width() - w) * pos / kBlockRun;
    p.fillRect(QRect(x, groove.top(), w, groove.height()), palette().color(QPalette::Highlight));
}
