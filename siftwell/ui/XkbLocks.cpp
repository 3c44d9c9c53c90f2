// SPDX-License-Identifier: MIT
#include "ui/XkbLocks.h"

#include <QGuiApplication>

// After Qt: the X headers define macros (None, Bool, ...) that Qt's own names would meet.
#include <X11/XKBlib.h>

CXkbLocks::CXkbLocks() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return;
    m_pDisplay = display;
}

bool CXkbLocks::IsOn(const char* indicator) const {
    if (!m_pDisplay) return false;
    // The atom exists once the server has named the indicator; only_if_exists keeps from
    // creating names the server does not know.
    const Atom name = XInternAtom(m_pDisplay, indicator, True);
    if (name == None) return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(m_pDisplay, name, nullptr, &on, nullptr, nullptr)) return false;
    return on;
}
