// The backstage gallery: entries keyed by their hint, found without regard to case, moved and removed;
// a click on an entry is reported, a click on its pin only toggles the pin.
#include "platform/backstage/TBackstageGallery.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

// Entries are held as QListWidgetItem pointers, and the test relies on such a pointer still naming
// the same entry after others are moved or removed.
TEST(BackstageGallery, FindsMovesAndRemovesEntriesByHint)
{
    TBackstageGallery g(QStringLiteral("g"));
    g.AddItem(QStringLiteral("C:\\a\\One.kvibex"), QStringLiteral("One.kvibex"), QStringLiteral("d1"), 4,
              false);
    QListWidgetItem *two = g.AddItem(QStringLiteral("C:\\a\\Two.kvibex"), QStringLiteral("Two.kvibex"),
                                     QStringLiteral("d2"), 4, true);
    // The lookup differs from the stored hint in the case of the drive, the folder and the file
    // name, yet must give the same item and not a copy.
    EXPECT_EQ(g.FindByHint(QStringLiteral("c:\\A\\TWO.KVIBEX")), two);
    EXPECT_EQ(g.FindByHint(QStringLiteral("C:\\a\\Three.kvibex")), nullptr);
    EXPECT_TRUE(TBackstageGallery::Pinned(two));
    EXPECT_EQ(TBackstageGallery::Description(two), QStringLiteral("d2"));
    EXPECT_EQ(TBackstageGallery::ImageIndex(two), 4);
    // Moving Two to row 0 pushes One down to row 1, so the removal below, which goes by row, takes
    // One and leaves Two.
    g.MoveItem(two, 0);
    EXPECT_EQ(g.Item(0), two);
    EXPECT_EQ(TBackstageGallery::Caption(g.Item(1)), QStringLiteral("One.kvibex"));
    g.RemoveItem(g.Item(1));
    ASSERT_EQ(g.ItemCount(), 1);
    EXPECT_EQ(g.Item(0), two);
}

TEST(BackstageGallery, ClickOnAnEntryIsReported)
{
    TBackstageGallery g(QStringLiteral("g"));
    g.resize(300, 200);
    QListWidgetItem *entry =
        g.AddItem(QStringLiteral("/m/a.kvibex"), QStringLiteral("a.kvibex"), QString(), 4, false);
    g.show();
    QList<QListWidgetItem *> clicked;
    QObject::connect(&g, &TBackstageGallery::entryClicked, [&](QListWidgetItem *i) { clicked << i; });
    const QRect r = g.visualItemRect(entry);
    // Ten pixels inside the right edge at mid height lies on the entry but off its pin: the click
    // is reported and the entry stays unpinned.
    const QPointF at(r.right() - 10, r.center().y());
    // The events go to the viewport because that is where an item view receives its mouse input.
    // sendEvent delivers at once, so the list of clicks is up to date when it returns. On release
    // no button is held any more, hence NoButton in the button state.
    auto send = [&](QEvent::Type type, const QPointF &pos) {
        QMouseEvent e(type, pos, g.viewport()->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g.viewport(), &e);
    };
    send(QEvent::MouseButtonPress, at);
    send(QEvent::MouseButtonRelease, at);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0], entry);
    EXPECT_FALSE(TBackstageGallery::Pinned(entry));
    // Below the last entry nothing is reported.
    const QPointF below(r.center().x(), r.bottom() + 40);
    send(QEvent::MouseButtonPress, below);
    send(QEvent::MouseButtonRelease, below);
    // The count is still the one from the first click, as the list is not cleared in between.
    EXPECT_EQ(clicked.size(), 1);
}
