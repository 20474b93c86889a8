#pragma once
#include <map>
#include <memory>

#include "CThreadSlot.h"

// Temporary wrappers for handles that have no object of their own, one set per
// thread, kept until the thread's outermost message handler returns. The set is
// freed whenever it is emptied, never at the thread's end.
template <class THandle, class TObject>
class CTempMap {
public:
    // The wrapper for hHandle on this thread, made by make on first use.
    template <class TMake>
    static TObject* Lookup(THandle hHandle, TMake make)
    {
        Objects* pObjects = Slot().Get();
        if (!pObjects) Slot().Set(pObjects = new Objects);
        std::unique_ptr<TObject>& rObject = (*pObjects)[hHandle];
        if (!rObject) rObject = make(hHandle);
        return rObject.get();
    }

    // Deletes this thread's wrappers; release first lets each one go of its handle.
    template <class TRelease>
    static void Clear(TRelease release)
    {
        Objects* pObjects = Slot().Get();
        if (!pObjects) return;
        Slot().Set(nullptr);
        for (auto& entry : *pObjects) release(*entry.second);
        delete pObjects;
    }

private:
    typedef std::map<THandle, std::unique_ptr<TObject>> Objects;
    static CThreadSlot<Objects*>& Slot()
    {
        static CThreadSlot<Objects*> slot;
        return slot;
    }
};
