// Owns the windows of a run: the single instance of each window reached by
// name, created on first use and never replaced, and the unnamed instances
// that are created anew each time (backdrops of further monitors), which
// nothing reaches again but a change of the monitors. It does not load or
// show them.
#pragma once

#include "toolkit/Form.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace toolkit {

class WindowRegistry {
public:
    template <class T>
    static T &single()
    {
        std::unique_ptr<toolkit::Form> &slot = named()[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_unique<T>();
        return static_cast<T &>(*slot);
    }

    template <class T>
    static T &createNew()
    {
        unnamed().push_back(std::make_unique<T>());
        return static_cast<T &>(*unnamed().back());
    }

    // The loaded instances of a class created anew (the backdrops of further
    // monitors), oldest first: only a change of the monitors reaches them
    // again, to let them go.
    template <class T>
    static std::vector<T *> loadedCreatedAnew()
    {
        std::vector<T *> found;
        for (const auto &form : unnamed())
            if (auto *instance = dynamic_cast<T *>(form.get()); instance && instance->isLoaded())
                found.push_back(instance);
        return found;
    }

    // Drops every window: at the end of the run, and between tests.
    static void reset()
    {
        named().clear();
        unnamed().clear();
    }

private:
    // Never destroyed by the exit handlers: when the windowing library ends
    // the process itself (its connection to the display broken), it calls
    // exit() from inside its event loop, and windows destroyed then would
    // reach into that library's state as it is torn down. A normal end drops
    // them through reset() while everything is still there.
    static std::map<std::type_index, std::unique_ptr<toolkit::Form>> &named()
    {
        static auto *forms = new std::map<std::type_index, std::unique_ptr<toolkit::Form>>;
        return *forms;
    }
    static std::vector<std::unique_ptr<toolkit::Form>> &unnamed()
    {
        static auto *forms = new std::vector<std::unique_ptr<toolkit::Form>>;
        return *forms;
    }
};

// Gives a window class its accessor by name: form_003::instance().
template <class T>
struct SingleInstance {
    static T &instance() { return WindowRegistry::single<T>(); }
};

} // namespace toolkit
