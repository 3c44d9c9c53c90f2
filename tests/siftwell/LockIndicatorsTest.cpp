// SPDX-License-Identifier: MIT
// Where the lock panes take their states from: the X server's keyboard indicators on the xcb
// platform (run under xvfb-run), none offscreen; the LED files are tested with the frame.
#include <QGuiApplication>
#include <QtTest>

#include "ui/LockIndicators.h"
#include "ui/XkbLocks.h"

// After Qt: the X headers define macros that Qt's own names would meet.
#include <X11/XKBlib.h>

class LockIndicatorsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_noLeds;  // an empty folder: no keyboard LED to read

    static bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // Locks or unlocks Caps Lock on the X server, as the key would.
    static void LockCaps(bool on) {
        Display* display = qApp->nativeInterface<QNativeInterface::QX11Application>()->display();
        XkbLockModifiers(display, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
        XSync(display, False);
    }

private slots:
    // Offscreen (and on Wayland) there is no X server to ask: without LEDs, no pane.
    void withoutXServerOrLedsThereIsNoPane() {
        if (OnX()) QSKIP("runs on a platform without an X server");
        QVERIFY(!CXkbLocks().IsAvailable());
        QVERIFY(!CXkbLocks().IsOn("Caps Lock"));
        CLockIndicators indicators({"CAP", "NUM", "SCRL"}, nullptr, m_noLeds.path());
        QCOMPARE(indicators.Texts(), QStringList{});
    }

    // On X without LEDs, the three panes follow the server's indicators.
    void followsTheXServerWithoutLeds() {
        if (!OnX()) QSKIP("needs an X server (xvfb-run with QT_QPA_PLATFORM=xcb)");
        QVERIFY(CXkbLocks().IsAvailable());
        CLockIndicators indicators({"CAP", "NUM", "SCRL"}, nullptr, m_noLeds.path());
        LockCaps(true);
        indicators.Refresh();
        QCOMPARE(indicators.Texts().size(), 3);
        QCOMPARE(indicators.Texts().at(0), QStringLiteral("CAP"));
        QVERIFY(CXkbLocks().IsOn("Caps Lock"));
        LockCaps(false);
        indicators.Refresh();
        QCOMPARE(indicators.Texts().at(0), QString());
        QVERIFY(!CXkbLocks().IsOn("Caps Lock"));
        // A name the server does not know is off, and not made up.
        QVERIFY(!CXkbLocks().IsOn("No Such Indicator 7"));
    }
};

QTEST_MAIN(LockIndicatorsTest)
#include "LockIndicatorsTest.moc"
