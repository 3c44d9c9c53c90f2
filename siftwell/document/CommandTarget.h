// SPDX-License-Identifier: MIT
// Something that handles numeric commands: a view, the document, the frame or the
// application. Each keeps a table from command id to handler; a command that no target
// in the route handles counts as disabled.
#pragma once

#include <functional>
#include <unordered_map>

class CCommandTarget {
public:
    virtual ~CCommandTarget() = default;

    // Runs the handler of id with the notification code; false when this target has none.
    bool OnCmdMsg(unsigned id, int code) {
        auto it = m_handlers.find(id);
        if (it == m_handlers.end()) return false;
        it->second(code);
        return true;
    }
    // True when this target has a handler for id.
    bool HandlesCommand(unsigned id) const { return m_handlers.count(id) != 0; }

protected:
    using Handler = std::function<void(int code)>;
    // Binds id to a handler; a second binding replaces the first.
    void OnCommand(unsigned id, Handler handler) { m_handlers[id] = std::move(handler); }

private:
    std::unordered_map<unsigned, Handler> m_handlers;
};

// Routes a command through the targets in order (view, document, frame, application) and
// stops at the first that handles it. Returns false when none does.
inline bool RouteCommand(std::initializer_list<CCommandTarget*> route, unsigned id, int code) {
    for (CCommandTarget* target : route)
        if (target && target->OnCmdMsg(id, code)) return true;
    return false;
}

// True when some target in the route handles id: the command's menu item and button are on.
inline bool IsCommandEnabled(std::initializer_list<CCommandTarget*> route, unsigned id) {
    for (CCommandTarget* target : route)
        if (target && target->HandlesCommand(id)) return true;
    return false;
}
