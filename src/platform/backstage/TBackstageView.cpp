/*
 * Builds a page that lies over its cover widget, with a tab column beside a stack of pages. AddTab
 * creates a page and its button together, and SetActiveTab keeps the stack, the checked button and
 * FActive in step. ShowView and HideView switch the whole page and report real changes through
 * shownChanged. An event filter on the cover widget makes the page follow its size while shown.
 */
#include "platform/backstage/TBackstageView.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

TBackstageTab::TBackstageTab(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent), FCaption(caption), FBody(new QWidget(this))
{
    setObjectName(name);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(24, 16, 24, 16);
    auto *title = new QLabel(caption, this);
    QFont f = title->font();
    // The title is 1.8 times the default size, so 10 pt becomes 18 pt.
    f.setPointSizeF(f.pointSizeF() * 1.8);
    title->setFont(f);
    v->addWidget(title);
    // A page taller than the window scrolls instead of squeezing its fields.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(FBody);
    v->addWidget(scroll, 1);
}

TBackstageView::TBackstageView(const QString &name, QWidget *coverWidget)
    : QWidget(coverWidget), FCover(coverWidget), FTabColumn(new QVBoxLayout),
      FPages(new QStackedWidget(this)), FTabButtons(new QButtonGroup(this))
{
    setObjectName(name);
    // A child widget paints no background of its own by default, so without this the cover widget
    // would show through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *column = new QWidget(this);
    column->setObjectName(name + QStringLiteral("TabColumn"));
    column->setStyleSheet(
        QStringLiteral("#%1{background:#2b579a}"
                       "QToolButton{color:white;border:none;padding:8px 18px;text-align:left}"
                       "QToolButton:checked{background:#19478a}"
                       "QToolButton:hover{background:#3c6ab0}")
            .arg(column->objectName()));
    column->setFixedWidth(170);
    column->setLayout(FTabColumn);
    FTabColumn->setContentsMargins(0, 8, 0, 8);
    FTabColumn->setSpacing(0);
    auto *back = new QToolButton(column);
    back->setObjectName(name + QStringLiteral("BackButton"));
    back->setText(QStringLiteral("\u2190"));
    connect(back, &QToolButton::clicked, this, &TBackstageView::HideView);
    FTabColumn->addWidget(back);
    // The stretch stays the last entry of the column and pushes the buttons to the top; AddTab
    // relies on that position.
    FTabColumn->addStretch(1);
    h->addWidget(column);
    h->addWidget(FPages, 1);
    FTabButtons->setExclusive(true);

    hide();
    FCover->installEventFilter(this);
}

TBackstageTab *TBackstageView::AddTab(const QString &name, const QString &caption)
{
    auto *tab = new TBackstageTab(name, caption, FPages);
    FPages->addWidget(tab);
    FTabs.append(tab);
    auto *b = new QToolButton(this);
    b->setObjectName(name + QStringLiteral("Button"));
    b->setText(caption);
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FTabButtons->addButton(b);
    // Inserts just before the stretch: with only the back button and the stretch, count is 2 and
    // the first tab goes to index 1.
    FTabColumn->insertWidget(FTabColumn->count() - 1, b);
    connect(b, &QToolButton::clicked, this, [this, tab] { SetActiveTab(tab); });
    // The first tab added becomes the active one, so a view with tabs has an active page.
    if (!FActive)
        SetActiveTab(tab);
    return tab;
}

void TBackstageView::SetActiveTab(TBackstageTab *tab)
{
    const auto i = FTabs.indexOf(tab);
    if (i < 0)
        return;
    FActive = tab;
    FPages->setCurrentWidget(tab);
    // Buttons join the group in the order tabs join FTabs, so one index serves both. setChecked
    // does not emit clicked, so this does not call SetActiveTab again.
    FTabButtons->buttons().at(i)->setChecked(true);
}

void TBackstageView::ShowView()
{
    if (!isHidden())
        return;
    // Resizes of the cover widget are ignored while hidden, so the size is taken afresh before
    // showing.
    setGeometry(FCover->rect());
    show();
    raise();
    // Esc reaches keyPressEvent only when the focus is on this view or a child that passes the key
    // on.
    setFocus();
    emit shownChanged(true);
}

void TBackstageView::HideView()
{
    if (isHidden())
        return;
    hide();
    emit shownChanged(false);
}

bool TBackstageView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FCover && event->type() == QEvent::Resize && !isHidden())
        setGeometry(FCover->rect());
    return QWidget::eventFilter(watched, event);
}

void TBackstageView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        HideView();
        return;
    }
    QWidget::keyPressEvent(event);
}
