#include "platform/dock/TDockPanel.h"
#include "platform/dock/TDockingManager.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Window
{
    QMainWindow w;
    TDockPanel *a = new TDockPanel("dockA", "Overview", &w);
    TDockPanel *b = new TDockPanel("dockB", "Shocks", &w);
    TDockingManager *m = new TDockingManager(&w);
    Window()
    {
        w.setCentralWidget(new QLabel("main"));
        w.addDockWidget(Qt::LeftDockWidgetArea, a);
        w.addDockWidget(Qt::LeftDockWidgetArea, b);
        w.tabifyDockWidget(a, b);
        w.resize(800, 600);
        w.show();
    }
};
} // namespace

TEST(UiDock, PanelReportsEachChangeBetweenShownAndClosed)
{
    Window win;
    QVector<bool> seen;
    QObject::connect(win.a, &TDockPanel::visibleChanged, [&](bool v) { seen << v; });
    EXPECT_EQ(win.a->Caption(), "Overview");
    EXPECT_TRUE(win.a->Shown());
    win.a->Close();
    win.a->Close();
    EXPECT_FALSE(win.a->Shown());
    win.a->Show();
    win.a->close(); // the close button's way
    EXPECT_EQ(seen, QVector<bool>({false, true, false}));
}

TEST(UiDock, LayoutFileRestoresWhichPanelsAreShown)
{
    QTemporaryDir dir;
    Window win;
    win.a->Close();
    ASSERT_TRUE(win.m->SaveLayoutToIniFile(dir.filePath("user-layout")));
    EXPECT_TRUE(QFile::exists(dir.filePath("user-layout.ini")));
    win.a->Show();
    win.b->Close();

    int aChanges = 0;
    QObject::connect(win.a, &TDockPanel::visibleChanged, [&] { ++aChanges; });
    ASSERT_TRUE(win.m->LoadLayoutFromIniFile(dir.filePath("user-layout")));
    EXPECT_FALSE(win.a->Shown());
    EXPECT_TRUE(win.b->Shown());
    EXPECT_EQ(aChanges, 1); // the panel's mirror hears about a change made by a layout load
}

TEST(UiDock, LoadingAMissingOrForeignFileChangesNothing)
{
    QTemporaryDir dir;
    Window win;
    EXPECT_FALSE(win.m->LoadLayoutFromIniFile(dir.filePath("none")));
    QFile f(dir.filePath("bad.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Docking]\nVersion=1\nState=bm9uc2Vuc2U=\n");
    f.close();
    EXPECT_FALSE(win.m->LoadLayoutFromIniFile(dir.filePath("bad.ini")));
    EXPECT_TRUE(win.a->Shown());
    EXPECT_TRUE(win.b->Shown());
    EXPECT_EQ(TDockingManager::LayoutFileName("x/default-layout"), "x/default-layout.ini");
    EXPECT_EQ(TDockingManager::LayoutFileName("x/a.lay"), "x/a.lay");
}

// ---- damaged and hostile layout files ------------------------------------------------------------

#include "platform/dock/LayoutState.h"
#include "platform/ini/TIniFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QRandomGenerator>

namespace {

// A window with the program's four panels, arranged in one of several ways.
struct FourPanels
{
    QMainWindow w;
    TDockPanel *p[4] = {new TDockPanel("dxDockPanelNavigator", "Overview", &w),
                        new TDockPanel("dxDockPanelMissionDetails", "Shocks", &w),
                        new TDockPanel("dxDockPanelSensorGridTemp", "Sensors", &w),
                        new TDockPanel("dxDockPanelSensorGridBattery", "Battery", &w)};
    TDockingManager *m = new TDockingManager(&w);
    explicit FourPanels(int arrangement)
    {
        w.setCentralWidget(new QLabel("main"));
        for (TDockPanel *panel : p) {
            panel->setWidget(new QLabel(panel->Caption()));
            w.addDockWidget(Qt::TopDockWidgetArea, panel);
        }
        switch (arrangement) {
        case 1: // tabbed at the bottom, one hidden
            for (TDockPanel *panel : p)
                w.addDockWidget(Qt::BottomDockWidgetArea, panel);
            w.tabifyDockWidget(p[0], p[1]);
            w.tabifyDockWidget(p[1], p[2]);
            p[3]->Close();
            break;
        case 2: // split both ways on the left, one floating
            w.addDockWidget(Qt::LeftDockWidgetArea, p[0]);
            w.splitDockWidget(p[0], p[1], Qt::Horizontal);
            w.splitDockWidget(p[1], p[2], Qt::Vertical);
            p[3]->setFloating(true);
            p[3]->setGeometry(40, 50, 300, 200);
            break;
        case 3: // one in each area
            w.addDockWidget(Qt::LeftDockWidgetArea, p[0]);
            w.addDockWidget(Qt::RightDockWidgetArea, p[1]);
            w.addDockWidget(Qt::BottomDockWidgetArea, p[2]);
            break;
        default:
            break;
        }
        w.resize(1000, 700);
        w.show();
    }
    QByteArray State() const { return w.saveState(1); }
};

QByteArray Base64State(const QString &iniFile)
{
    TIniFile ini(iniFile);
    return QByteArray::fromBase64(ini.ReadString("Docking", "State", QString()).toLatin1());
}

// A layout file holding `state`, with its right checksum when `checksum` is set.
void WriteLayout(const QString &file, const QByteArray &state, bool checksum)
{
    QFile::remove(file);
    TIniFile ini(file);
    ini.WriteInteger("Docking", "Version", 1);
    ini.WriteString("Docking", "State", QString::fromLatin1(state.toBase64()));
    if (checksum)
        ini.WriteString("Docking", "Checksum",
                        QString::fromLatin1(QCryptographicHash::hash(state, QCryptographicHash::Sha256).toHex()));
    ASSERT_TRUE(ini.UpdateFile());
}

// One random damage of the kinds a disk, a copy or a hand edit makes.
QByteArray Mutate(QByteArray s, QRandomGenerator &rng)
{
    const int kinds = 6;
    const int rounds = 1 + rng.bounded(3);
    for (int r = 0; r < rounds && !s.isEmpty(); ++r) {
        const int at = rng.bounded(static_cast<int>(s.size()));
        switch (rng.bounded(kinds)) {
        case 0: // a flipped bit
            s[at] = static_cast<char>(s[at] ^ (1 << rng.bounded(8)));
            break;
        case 1: { // an interesting byte
            static const char values[] = {0, 1, 2, 4, 8, char(0x7f), char(0x80), char(0xfa), char(0xfb),
                                          char(0xfc), char(0xfd), char(0xfe), char(0xff)};
            s[at] = values[rng.bounded(static_cast<int>(sizeof values))];
            break;
        }
        case 2: // cut short
            s.truncate(at);
            break;
        case 3: // a chunk repeated
            s.insert(at, s.mid(rng.bounded(static_cast<int>(s.size())), 1 + rng.bounded(40)));
            break;
        case 4: { // an interesting 32-bit number over four bytes
            static const quint32 values[] = {0u, 1u, 3u, 4u, 5u, 0x7fffffffu, 0x80000000u, 0xffffffffu, 1000000u};
            const quint32 v = values[rng.bounded(static_cast<int>(sizeof values / sizeof values[0]))];
            for (int i = 0; i < 4 && at + i < s.size(); ++i)
                s[at + i] = static_cast<char>(v >> (24 - 8 * i));
            break;
        }
        default: // a chunk removed
            s.remove(at, 1 + rng.bounded(16));
            break;
        }
    }
    return s;
}

} // namespace

TEST(UiDockLayouts, EveryArrangementAWindowSavesPassesTheCheck)
{
    for (int arrangement = 0; arrangement < 4; ++arrangement) {
        FourPanels win(arrangement);
        EXPECT_EQ(CheckLayoutState(win.State(), 1), QString()) << arrangement;
        EXPECT_EQ(CheckLayoutState(win.State(), 2), QString("an arrangement of another version"));
        // Squeezed far below what its panels need, and stretched wide.
        for (const QSize size : {QSize(60, 40), QSize(4000, 3000)}) {
            win.w.resize(size);
            QCoreApplication::processEvents();
            EXPECT_EQ(CheckLayoutState(win.State(), 1), QString()) << arrangement << " at " << size.width();
        }
    }
}

TEST(UiDockLayouts, RandomlyDamagedLayoutsNeverCrashAndARefusalChangesNothing)
{
    // Thousands of damaged copies of four arrangements, stored with a matching checksum (so that the
    // structure check alone stands between them and the window) and as damaged text files.
    QTemporaryDir dir;
    const QString file = dir.filePath("user-layout.ini");
    QRandomGenerator rng(20240611);
    int refused = 0, taken = 0;
    for (int arrangement = 0; arrangement < 4; ++arrangement) {
        FourPanels source(arrangement);
        const QByteArray state = source.State();
        FourPanels target((arrangement + 1) % 4);
        for (int i = 0; i < 1000; ++i) {
            const QByteArray damaged = Mutate(state, rng);
            WriteLayout(file, damaged, true);
            const QByteArray before = target.State();
            if (target.m->LoadLayoutFromIniFile(file)) {
                ++taken;
                EXPECT_TRUE(target.m->LastError().isEmpty());
            } else {
                ++refused;
                EXPECT_EQ(target.State(), before) << "a refused layout changed the window";
                EXPECT_TRUE(target.m->LastError().contains("user-layout.ini")) << target.m->LastError().toStdString();
            }
            // Every arrangement must still save and load after whatever was taken.
            ASSERT_EQ(CheckLayoutState(target.State(), 1), QString());
        }
    }
    EXPECT_GT(refused, 800);
    EXPECT_GT(taken, 100);

    // Damage to the text of the file itself.
    FourPanels win(2);
    ASSERT_TRUE(win.m->SaveLayoutToIniFile(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    f.close();
    for (int i = 0; i < 1000; ++i) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(Mutate(text, rng));
        out.close();
        win.m->LoadLayoutFromIniFile(file);
    }
}

namespace {

// A state written field by field, as the window writes it.
class StateWriter
{
  public:
    StateWriter() { I32(0xff).I32(1); }
    StateWriter &U8(int v) { return put(quint8(v)); }
    StateWriter &I32(qint32 v) { return put(v); }
    StateWriter &Str(const QString &v) { return put(v); }
    // A docked panel: name, flags (1 shown), position, size, minimum, maximum.
    StateWriter &Panel(const QString &name) { return U8(0xfb).Str(name).U8(1).I32(0).I32(100).I32(0).I32(0); }
    QByteArray bytes;

  private:
    template <class T> StateWriter &put(const T &v)
    {
        QDataStream d(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        d.setVersion(QDataStream::Qt_5_0);
        d << v;
        return *this;
    }
};

// The dock areas of a state: one left area holding one split of `items` panels.
StateWriter OneArea(int area = 0, int orientation = 2)
{
    StateWriter w;
    w.U8(0xfd).I32(1).I32(area).I32(200).I32(600).U8(0xfc).U8(orientation);
    return w;
}

StateWriter &Close(StateWriter &w)
{
    w.I32(800).I32(600); // central widget size
    for (int corner : {4, 4, 8, 8})
        w.I32(corner);
    return w;
}

} // namespace

TEST(UiDockLayouts, HostileStructuresAreRefusedWithTheirReason)
{
    struct Case
    {
        const char *reason;
        QByteArray state;
    };
    std::vector<Case> cases;
    {
        StateWriter w = OneArea();
        w.I32(1).Panel("dxDockPanelNavigator");
        cases.push_back({"", Close(w).bytes}); // the well-formed reference
    }
    {
        StateWriter w = OneArea(7); // a fifth dock area
        w.I32(1).Panel("dxDockPanelNavigator");
        cases.push_back({"dock area out of range", Close(w).bytes});
    }
    {
        StateWriter w = OneArea(0, 9);
        w.I32(1).Panel("dxDockPanelNavigator");
        cases.push_back({"orientation out of range", Close(w).bytes});
    }
    {
        StateWriter w = OneArea();
        w.I32(0x7fffffff).Panel("dxDockPanelNavigator"); // two billion items announced
        cases.push_back({"number of items out of range", Close(w).bytes});
    }
    {
        StateWriter w = OneArea();
        w.I32(2).Panel("dxDockPanelNavigator").Panel("dxDockPanelNavigator");
        cases.push_back({"a panel given twice", Close(w).bytes});
    }
    {
        StateWriter w = OneArea();
        for (int depth = 0; depth < 5000; ++depth) // splits inside splits inside splits
            w.I32(1).U8(0xfc).I32(0).I32(100).I32(0).I32(0).U8(0xfc).U8(1);
        cases.push_back({"splits nested too deeply", w.bytes});
    }
    {
        StateWriter w = OneArea();
        w.I32(1).Panel("dxDockPanelNavigator");
        Close(w).U8(0x42);
        cases.push_back({"unknown section", w.bytes});
    }
    {
        StateWriter w = OneArea();
        w.I32(1).Panel("dxDockPanelNavigator");
        cases.push_back({"the arrangement ends early", w.bytes});
    }
    {
        StateWriter w;
        w.U8(0xfd).I32(1).I32(0).I32(200).I32(600).U8(0xfa).I32(5).U8(2).I32(1).Panel("dxDockPanelNavigator");
        cases.push_back({"current tab out of range", Close(w).bytes});
    }
    QTemporaryDir dir;
    const QString file = dir.filePath("user-layout.ini");
    FourPanels win(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(CheckLayoutState(c.state, 1), QString::fromUtf8(c.reason));
        WriteLayout(file, c.state, true);
        const QByteArray before = win.State();
        EXPECT_EQ(win.m->LoadLayoutFromIniFile(file), *c.reason == 0);
        if (*c.reason != 0) {
            EXPECT_EQ(win.State(), before);
            EXPECT_TRUE(win.m->LastError().contains(c.reason)) << win.m->LastError().toStdString();
        }
    }
}

TEST(UiDockLayouts, AChecksumCatchesDamageThatStillLooksLikeALayout)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("user-layout.ini");
    FourPanels saved(3);
    ASSERT_TRUE(saved.m->SaveLayoutToIniFile(file));
    TIniFile ini(file);
    EXPECT_FALSE(ini.ReadString("Docking", "Checksum", QString()).isEmpty());

    // A size changed by a bit flip: still a valid structure, but not what was saved.
    QByteArray state = Base64State(file);
    const qsizetype at = state.indexOf(QByteArray("\x00\x00\x03", 3)); // a size of 768 and up
    ASSERT_GE(at, 0);
    state[at + 2] = static_cast<char>(state[at + 2] ^ 0x01);
    ASSERT_EQ(CheckLayoutState(state, 1), QString());
    ini.WriteString("Docking", "State", QString::fromLatin1(state.toBase64()));
    ASSERT_TRUE(ini.UpdateFile());

    FourPanels win(1);
    EXPECT_FALSE(win.m->LoadLayoutFromIniFile(file));
    EXPECT_TRUE(win.m->LastError().contains("checksum")) << win.m->LastError().toStdString();
    // A file without a checksum (written by hand, or before checksums were kept) is still read.
    ini.DeleteKey("Docking", "Checksum");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_TRUE(win.m->LoadLayoutFromIniFile(file)) << win.m->LastError().toStdString();
    EXPECT_EQ(win.m->LastError(), QString());
}

TEST(UiDockLayouts, WhatTheWindowSavesAfterTakingALayoutIsTakenAgain)
{
    // Found by fuzzing: an arrangement that leaves the window saving negative sizes of its own. Every
    // arrangement the window took must be one it can save and take again (or the user could not
    // load the layout they saved).
    const QByteArray found = QByteArray::fromHex(
        "000000ff00000001fd0000000100000003000003e80000002dfc0200000002fc00000000000003e80000007b00ffffff"
        "fa000000020100000003fb00000028006400780044006f0063006b5300000000000000006c004e006100760069006700"
        "610074006f00720100000000ffffffff0000003a00fffffffb00000032006400780044006f0063006b00500061006e00"
        "65006c004d0069007300730069006f006e00440065007400610069006c00730100000000ffffffff0000003a00ffffff"
        "fb00000032006400780044006f0063006b00500061006e0065006c00530065006e0073006f0072004700720069006400"
        "540065006d00700100000000ffffffff0000003a00fffffffb00000038006400780044006f0063006b00500061006e00"
        "65006c00530065006e0073006f0072004700720069006400420061007400740065007200790000000000ffffffff00fd"
        "ff3a00ffffff000003e80000028900000004000000040000000800000008fc00000000");
    QTemporaryDir dir;
    const QString file = dir.filePath("user-layout.ini");
    FourPanels win(1);
    WriteLayout(file, found, true);
    ASSERT_TRUE(win.m->LoadLayoutFromIniFile(file)) << win.m->LastError().toStdString();
    EXPECT_EQ(CheckLayoutState(win.State(), 1), QString());
    ASSERT_TRUE(win.m->SaveLayoutToIniFile(file));
    EXPECT_TRUE(win.m->LoadLayoutFromIniFile(file)) << win.m->LastError().toStdString();
}
