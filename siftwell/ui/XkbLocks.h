// SPDX-License-Identifier: MIT
// The lock keys' states as the X server keeps them (its XKB keyboard indicators), for desktops
// where the keyboard's LEDs are not readable from the file system. Only on the xcb platform:
// offscreen, Wayland and others have no such server.
#pragma once

struct _XDisplay;

class CXkbLocks {
public:
    // Finds the application's X display when it runs on the xcb platform and the server has
    // the keyboard extension; otherwise IsAvailable is false.
    CXkbLocks();

    // True when the states can be read from an X server.
    bool IsAvailable() const { return m_pDisplay != nullptr; }
    // Whether the server's indicator of that name ("Caps Lock", "Num Lock", "Scroll Lock") is
    // on; false when unavailable or the server has no such indicator.
    bool IsOn(const char* indicator) const;

private:
    _XDisplay* m_pDisplay = nullptr;
};
