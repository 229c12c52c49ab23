#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QActionEvent>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyleOption>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
const int kSmallRows = 3;
const QSize kLargeIcon(32, 32);
const QSize kSmallIcon(16, 16);
const int kLargeMinWidth = 52;
} // namespace

// --- TRibbonButton -------------------------------------------------------------------------------

TRibbonButton::TRibbonButton(const QString &name, TSize size, QWidget *parent)
    : QToolButton(parent), FSize(size)
{
    setObjectName(name);
    setAutoRaise(true);
    if (size == Large) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize(kLargeIcon);
        // Never narrower than the caption (see sizeHint): a ribbon shows its captions whole.
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    } else {
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setIconSize(kSmallIcon);
        setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    }
}

// A large button's caption of several words goes on two lines, broken at the blank that makes the
// wider line narrowest, as ribbons show them.
QString TRibbonButton::ShownCaption() const
{
    const QString t = text();
    if (FSize != Large || !t.contains(QLatin1Char(' ')))
        return t;
    const QFontMetrics fm(font());
    QString best = t;
    int bestWidth = fm.horizontalAdvance(t);
    for (int i = t.indexOf(QLatin1Char(' ')); i >= 0; i = t.indexOf(QLatin1Char(' '), i + 1)) {
        const int w = std::max(fm.horizontalAdvance(t.left(i)), fm.horizontalAdvance(t.mid(i + 1)));
        if (w < bestWidth) {
            bestWidth = w;
            best = t.left(i) + QLatin1Char('\n') + t.mid(i + 1);
        }
    }
    return best;
}

QSize TRibbonButton::sizeHint() const
{
    if (FSize != Large)
        return QToolButton::sizeHint();
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.text = ShownCaption();
    const QFontMetrics fm(font());
    QSize text = fm.size(Qt::TextShowMnemonic, opt.text);
    QSize content(std::max(text.width(), opt.iconSize.width()), opt.iconSize.height() + 4 + text.height());
    if (opt.features & QStyleOptionToolButton::MenuButtonPopup || menu())
        content.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, this);
    QSize s = style()->sizeFromContents(QStyle::CT_ToolButton, &opt, content, this);
    s.setWidth(std::max(s.width() + 4, kLargeMinWidth));
    return s;
}

QSize TRibbonButton::minimumSizeHint() const
{
    return sizeHint();
}

void TRibbonButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.text = ShownCaption();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
}

void TRibbonButton::SetCaption(const QString &caption)
{
    FCaption = caption;
    setText(caption.isEmpty() && defaultAction() ? defaultAction()->text() : caption);
}

void TRibbonButton::actionEvent(QActionEvent *event)
{
    QToolButton::actionEvent(event);
    if (!FCaption.isEmpty())
        setText(FCaption);
}

// --- TRibbonSpinEdit -----------------------------------------------------------------------------

namespace {
// The shortest text that reads back as exactly this value.
QString ExactText(double v)
{
    return QLocale::c().toString(v, 'f', QLocale::FloatingPointShortest);
}

// A spin box whose text shows the value its edit holds exactly, not rounded to the box's decimals.
class TExactSpinBox : public QDoubleSpinBox
{
  public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // The exact value of the edit and the box's own (rounded) value for it.
    double Exact = 0;
    double Shown = 0;

    QString textFromValue(double v) const override { return ExactText(v == Shown ? Exact : v); }
    // Never narrower than the text it shows now (at least four digits and a sign), so a layout short
    // of room cannot cut the value.
    QSize minimumSizeHint() const override
    {
        QSize s = QDoubleSpinBox::minimumSizeHint();
        QStyleOptionSpinBox o;
        initStyleOption(&o);
        QString text = lineEdit()->text();
        if (text.size() < 5)
            text = QStringLiteral("-0000");
        const int textWidth = fontMetrics().horizontalAdvance(text + QLatin1Char(' '));
        // Frame and arrows: what a wide box keeps beside its edit field.
        o.rect = QRect(0, 0, 200, s.height());
        const QRect edit = style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxEditField, this);
        const int chrome = 200 - edit.width();
        s.setWidth(std::max(s.width(), textWidth + chrome + 4));
        return s;
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
    // Shows the exact value also when the rounded value did not change.
    void ShowExact() { lineEdit()->setText(textFromValue(Shown)); }
};
} // namespace

TRibbonSpinEdit::TRibbonSpinEdit(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent), FCaption(new QLabel(caption, this)), FSpin(new TExactSpinBox(this))
{
    setObjectName(name);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(2, 0, 2, 0);
    l->addWidget(FCaption);
    l->addWidget(FSpin, 1);
    FSpin->setRange(-1e9, 1e9);
    // The box takes up to ten decimals as typed; a value set from code is kept exactly, whatever its
    // digits, until the user changes it.
    FSpin->setDecimals(10);
    FSpin->setLocale(QLocale::c());
    // The caption is shown whole; a changed value may need another width.
    FCaption->setMinimumWidth(FCaption->sizeHint().width());
    connect(FSpin, &QAbstractSpinBox::editingFinished, FSpin, [this] { FSpin->updateGeometry(); });
    connect(this, &TRibbonSpinEdit::valueChanged, FSpin, [this] { FSpin->updateGeometry(); });
    connect(FSpin, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        auto *box = static_cast<TExactSpinBox *>(FSpin);
        if (v == box->Shown)
            return;
        box->Exact = box->Shown = FValue = v;
        emit valueChanged(v);
    });
}

QString TRibbonSpinEdit::Caption() const
{
    return FCaption->text();
}
double TRibbonSpinEdit::Value() const
{
    return FValue;
}
void TRibbonSpinEdit::SetValue(double v)
{
    if (v == FValue)
        return;
    auto *box = static_cast<TExactSpinBox *>(FSpin);
    FValue = v;
    {
        const QSignalBlocker quiet(FSpin);
        box->Exact = v;
        box->setValue(v);
        box->Shown = box->value();
        // The text is made anew also when the rounded value did not change.
        box->ShowExact();
    }
    emit valueChanged(v);
}

// --- TRibbonGroup --------------------------------------------------------------------------------

TRibbonGroup::TRibbonGroup(const QString &name, const QString &caption, QWidget *parent)
    : QFrame(parent), FBody(new QWidget(this)), FItems(new QHBoxLayout), FCaption(new QLabel(caption, this)),
      FCollapsedButton(new TRibbonButton(name + QStringLiteral("Collapsed"), TRibbonButton::Large, this)),
      FDropDown(new QFrame(this, Qt::Popup))
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *body = new QVBoxLayout(FBody);
    body->setContentsMargins(4, 2, 4, 2);
    body->setSpacing(1);
    FItems->setSpacing(2);
    body->addLayout(FItems, 1);
    FCaption->setAlignment(Qt::AlignCenter);
    FCaption->setEnabled(false); // drawn in the dimmed text colour
    body->addWidget(FCaption);
    outer->addWidget(FBody);
    FCollapsedButton->setText(caption);
    FCollapsedButton->setToolTip(caption);
    FCollapsedButton->setPopupMode(QToolButton::InstantPopup);
    FCollapsedButton->hide();
    outer->addWidget(FCollapsedButton);
    connect(FCollapsedButton, &QToolButton::clicked, this, &TRibbonGroup::ShowDropDown);
    FDropDown->setObjectName(name + QStringLiteral("DropDown"));
    FDropDown->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QVBoxLayout(FDropDown);
    panel->setContentsMargins(1, 1, 1, 1);
    FDropDown->installEventFilter(this);
    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    outer->addWidget(separator);
}

QString TRibbonGroup::Caption() const
{
    return FCaption->text();
}

void TRibbonGroup::AddLarge(QWidget *w)
{
    FColumn = nullptr;
    FItems->addWidget(w);
    Watch(w);
}

void TRibbonGroup::Watch(QWidget *item)
{
    item->installEventFilter(this);
}

bool TRibbonGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FDropDown) {
        if (event->type() == QEvent::Hide)
            TakeBodyBack();
        return false;
    }
    // An item shown or hidden (alarm limits of the channels a mission has) changes what must fit.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        if (auto *tab = qobject_cast<TRibbonTab *>(parentWidget()))
            tab->RequestFit();
    return false;
}

void TRibbonGroup::SetCollapsed(bool collapsed)
{
    if (collapsed == FCollapsed)
        return;
    FCollapsed = collapsed;
    if (collapsed) {
        // The group's first picture stands for it.
        QIcon icon;
        for (TRibbonButton *b : FBody->findChildren<TRibbonButton *>())
            if (!b->isHidden() && !b->icon().isNull()) {
                icon = b->icon();
                break;
            }
        FCollapsedButton->setIcon(icon);
    }
    if (FBody->parentWidget() == this)
        FBody->setVisible(!collapsed);
    FCollapsedButton->setVisible(collapsed);
}

bool TRibbonGroup::FoldSavesRoom() const
{
    return FBody->minimumSizeHint().width() > FCollapsedButton->sizeHint().width() + 8;
}

void TRibbonGroup::ShowDropDown()
{
    FDropDown->layout()->addWidget(FBody);
    FBody->show();
    FDropDown->adjustSize();
    FDropDown->move(FCollapsedButton->mapToGlobal(QPoint(0, FCollapsedButton->height())));
    FDropDown->show();
}

void TRibbonGroup::TakeBodyBack()
{
    if (FBody->parentWidget() == this)
        return;
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, FBody);
    FBody->setVisible(!FCollapsed);
}

void TRibbonGroup::AddSmallWidget(QWidget *w)
{
    if (!FColumn || FColumnCount >= kSmallRows) {
        FColumn = new QVBoxLayout;
        FColumn->setSpacing(1);
        FColumn->addStretch(1);
        FItems->addLayout(FColumn);
        FColumnCount = 0;
    }
    FColumn->insertWidget(FColumn->count() - 1, w);
    ++FColumnCount;
    Watch(w);
}

void TRibbonGroup::SetCompact(bool compact)
{
    FCompact = compact;
    for (TRibbonButton *b : FBody->findChildren<TRibbonButton *>(Qt::FindDirectChildrenOnly))
        if (b->Size() == TRibbonButton::Small && !b->icon().isNull()) {
            b->setToolButtonStyle(compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
            b->setToolTip(compact ? b->text() : QString());
        }
}

TRibbonButton *TRibbonGroup::AddLargeButton(const QString &name, QAction *action)
{
    auto *b = new TRibbonButton(name, TRibbonButton::Large, this);
    b->setDefaultAction(action);
    AddLarge(b);
    return b;
}

TRibbonButton *TRibbonGroup::AddSmallButton(const QString &name, QAction *action)
{
    auto *b = new TRibbonButton(name, TRibbonButton::Small, this);
    b->setDefaultAction(action);
    AddSmallWidget(b);
    return b;
}

TRibbonButton *TRibbonGroup::AddSubMenu(const QString &name, const QString &caption,
                                        TRibbonButton::TSize size)
{
    auto *b = new TRibbonButton(name, size, this);
    b->setText(caption);
    b->setMenu(new QMenu(b));
    b->setPopupMode(QToolButton::InstantPopup);
    if (size == TRibbonButton::Large)
        AddLarge(b);
    else
        AddSmallWidget(b);
    return b;
}

TRibbonSpinEdit *TRibbonGroup::AddSpinEdit(const QString &name, const QString &caption)
{
    auto *s = new TRibbonSpinEdit(name, caption, this);
    AddSmallWidget(s);
    return s;
}

// --- TRibbonTab ----------------------------------------------------------------------------------

TRibbonTab::TRibbonTab(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent), FCaption(caption), FLayout(new QHBoxLayout(this))
{
    setObjectName(name);
    FLayout->setContentsMargins(2, 2, 2, 2);
    FLayout->setSpacing(0);
    FLayout->addStretch(1);
}

TRibbonGroup *TRibbonTab::AddGroup(const QString &name, const QString &caption)
{
    auto *g = new TRibbonGroup(name, caption, this);
    FLayout->insertWidget(FLayout->count() - 1, g);
    FGroups.append(g);
    g->installEventFilter(this);
    return g;
}

bool TRibbonTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FWatchedWindow) {
        if (event->type() == QEvent::Resize)
            RequestFit();
        return false;
    }
    // A group shown or hidden (a view switch) changes what must fit.
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) &&
        FGroups.contains(static_cast<TRibbonGroup *>(watched)))
        RequestFit();
    return false;
}

void TRibbonTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RequestFit();
}

void TRibbonTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window made narrower than its minimum (by a window manager) keeps the tab at its own minimum
    // and cuts it off: the window's width is what the groups must fit.
    if (window() != this && window() != FWatchedWindow) {
        FWatchedWindow = window();
        FWatchedWindow->installEventFilter(this);
    }
    RequestFit();
}

void TRibbonTab::RequestFit()
{
    // A view switch shows and hides several groups in a row: fit once, when they are all set.
    if (FFitPending)
        return;
    FFitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FFitPending = false;
            FitGroups();
        },
        Qt::QueuedConnection);
}

namespace {
// Drops the cached sizes of a layout, of every layout inside it and of the widgets they hold. A layout
// keeps a widget's size hints until that widget's own layout request reaches it, a pass of the event
// loop per level later; a fit measured right after a view switch would otherwise weigh the groups in
// the form they had before it (compact groups as narrow, full ones as wide).
void InvalidateAll(QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *inner = item->layout()) {
            InvalidateAll(inner);
        } else if (QWidget *w = item->widget()) {
            if (w->layout())
                InvalidateAll(w->layout());
            w->updateGeometry();
        }
    }
    layout->invalidate();
}

void Remeasure(TRibbonGroup *group)
{
    InvalidateAll(group->layout());
    group->updateGeometry();
}
} // namespace

void TRibbonTab::FitGroups()
{
    if (FFitting || width() <= 0)
        return;
    FFitting = true;
    // The room the user sees: the tab, or less where the window cuts it off.
    const int room = isWindow() ? width() : std::min(width(), window()->width() - mapTo(window(), QPoint(0, 0)).x());
    // Every group is weighed anew: items shown or hidden since the last fit change its width too.
    for (TRibbonGroup *g : FGroups) {
        if (g->Compact() || g->Collapsed()) {
            g->SetCompact(false);
            g->SetCollapsed(false);
        }
        Remeasure(g);
    }
    FLayout->invalidate();
    for (auto i = FGroups.size() - 1; i >= 0 && FLayout->minimumSize().width() > room; --i)
        if (!FGroups[i]->isHidden()) {
            FGroups[i]->SetCompact(true);
            Remeasure(FGroups[i]);
            FLayout->invalidate();
        }
    // Still too wide: groups fold into their drop-down button, from the right.
    for (auto i = FGroups.size() - 1; i >= 0 && FLayout->minimumSize().width() > room; --i)
        if (!FGroups[i]->isHidden() && FGroups[i]->FoldSavesRoom()) {
            FGroups[i]->SetCollapsed(true);
            Remeasure(FGroups[i]);
            FLayout->invalidate();
        }
    FLayout->activate();
    FFitting = false;
}

// --- TRibbonContext ------------------------------------------------------------------------------

TRibbonContext::TRibbonContext(const QString &caption, const QColor &color, QObject *parent)
    : QObject(parent), FCaption(caption), FColor(color)
{
}

void TRibbonContext::SetVisible(bool v)
{
    if (FVisible == v)
        return;
    FVisible = v;
    emit changed();
}

// --- TRibbon -------------------------------------------------------------------------------------

TRibbon::TRibbon(const QString &name, QWidget *parent)
    : QWidget(parent), FAppButton(new QToolButton(this)), FTabBar(new QTabBar(this)),
      FTabRow(new QHBoxLayout), FContextRow(new QHBoxLayout), FPages(new QStackedWidget(this))
{
    setObjectName(name);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    FContextRow->setContentsMargins(80, 0, 0, 0);
    FContextRow->addStretch(1);
    v->addLayout(FContextRow);

    FAppButton->setObjectName(name + QStringLiteral("ApplicationButton"));
    FAppButton->setText(tr("File"));
    FAppButton->setAutoRaise(false);
    FAppButton->setStyleSheet(QStringLiteral(
        "QToolButton{background:#2b579a;color:white;border:none;padding:3px 14px;font-weight:bold}"
        "QToolButton:hover{background:#3c6ab0}"));
    connect(FAppButton, &QToolButton::clicked, this, &TRibbon::applicationButtonClicked);

    FTabBar->setDrawBase(false);
    FTabBar->setExpanding(false);
    FTabRow->setSpacing(4);
    FTabRow->addWidget(FAppButton);
    FTabRow->addWidget(FTabBar);
    FTabRow->addStretch(1);
    v->addLayout(FTabRow);

    FPages->setFrameShape(QFrame::StyledPanel);
    FPages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FPages->setFixedHeight(104);
    v->addWidget(FPages);
    connect(FTabBar, &QTabBar::currentChanged, FPages, &QStackedWidget::setCurrentIndex);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TRibbonTab *TRibbon::AddTab(const QString &name, const QString &caption)
{
    auto *t = new TRibbonTab(name, caption, FPages);
    FPages->addWidget(t);
    FTabBar->addTab(caption);
    FTabs.append(t);
    return t;
}

TRibbonTab *TRibbon::ActiveTab() const
{
    return FTabs.value(FTabBar->currentIndex());
}

void TRibbon::SetActiveTab(TRibbonTab *tab)
{
    const auto i = FTabs.indexOf(tab);
    if (i >= 0)
        FTabBar->setCurrentIndex(static_cast<int>(i));
}

TRibbonContext *TRibbon::AddContext(const QString &caption, const QColor &color)
{
    auto *c = new TRibbonContext(caption, color, this);
    FContexts.append(c);
    auto *label = new QLabel(caption, this);
    label->setStyleSheet(
        QStringLiteral("QLabel{background:%1;color:white;padding:1px 10px}").arg(color.name()));
    label->setVisible(false);
    FContextRow->insertWidget(FContextRow->count() - 1, label);
    FContextLabels.append(label);
    connect(c, &TRibbonContext::changed, this, &TRibbon::UpdateContextLabels);
    return c;
}

void TRibbon::UpdateContextLabels()
{
    for (int i = 0; i < FContexts.size(); ++i)
        FContextLabels[i]->setVisible(FContexts[i]->Visible());
}

void TRibbon::SetTabRowWidget(QWidget *w)
{
    FTabRow->addWidget(w);
}

// --- TBarManager ---------------------------------------------------------------------------------

void TBarManager::BeginUpdate()
{
    if (FLockCount++ == 0)
        for (const auto &w : FWidgets)
            if (w)
                w->setUpdatesEnabled(false);
}

void TBarManager::EndUpdate()
{
    if (FLockCount == 0)
        return;
    if (--FLockCount == 0)
        for (const auto &w : FWidgets)
            if (w)
                w->setUpdatesEnabled(true);
}
