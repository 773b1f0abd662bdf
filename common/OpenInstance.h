// The one open window of a window class, behind the class's accessor: the accessor returns it, or makes a new one
// when none is open. A closed window is gone, and the next use makes a fresh one.
#pragma once

#include <QPointer>

template <class Window> class OpenInstance {
public:
    // The open window, or none. A deleted window clears itself.
    Window* get() const { return m_window.data(); }
    // Makes window the open one and returns it.
    Window* set(Window* window) {
        m_window = window;
        return window;
    }
    // The window's close has begun: from now on the accessor makes a new one, while this one waits to be
    // deleted. Nothing happens when another window is the open one.
    void release(const Window* window) {
        if (m_window.data() == window)
            m_window.clear();
    }
    // Deletes the open window without its close path (at shutdown and in tests). Through QObject, whose
    // destructor is public, as windows that only their accessor makes keep theirs private.
    void destroy() {
        QObject* window = m_window.data();
        delete window;
    }

private:
    QPointer<Window> m_window;
};
