#include "SettingsValues.h"

namespace SettingsKeys {

namespace {
// Beyond every key's bounds: more digits cannot bring a number back into them.
constexpr long long kBeyondAnyBound = 1LL << 32;

int Default(const Key& key) { return key.Get(SettingsValues()); }
}  // namespace

int Bounded(const Key& key, long long nValue)
{
    return nValue >= key.nMin && nValue <= key.nMax ? static_cast<int>(nValue) : Default(key);
}

int ValueOf(const Key& key, const wchar_t* pszText)
{
    if (!pszText) return Default(key);
    const wchar_t* p = pszText;
    const bool bNegative = *p == L'-';
    if (*p == L'-' || *p == L'+') ++p;
    // The profile functions' own reading would take "12abc" as 12 and wrap
    // 4294967297 to 1; here either is no number.
    const wchar_t* pDigits = p;
    long long n = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        if (n < kBeyondAnyBound) n = n * 10 + (*p - L'0');
    }
    if (p == pDigits || *p) return Default(key);
    return Bounded(key, bNegative ? -n : n);
}

}  // namespace SettingsKeys
