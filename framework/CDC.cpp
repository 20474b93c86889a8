#include "CDC.h"

#include "CTempMap.h"

CDC* CDC::FromHandle(HDC hDC)
{
    if (!hDC) return nullptr;
    return CTempMap<HDC, CDC>::Lookup(hDC, [](HDC h) {
        std::unique_ptr<CDC> pTemp(new CDC);
        pTemp->m_hDC = h;
        return pTemp;
    });
}

void CDC::DeleteTempObjects()
{
    CTempMap<HDC, CDC>::Clear([](CDC&) {});
}
