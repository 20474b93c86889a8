#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "CString.h"
#include "CUiText.h"
#include "Resource.h"

namespace {

TEST(CString, BufferWrittenInPlaceTakesTheLengthItIsGiven)
{
    CString s(L"old text");
    wchar_t* p = s.GetBuffer(260);
    std::wcscpy(p, L"C:\\\uD55C\uAD6D\\Tool.exe");
    s.ReleaseBuffer();
    EXPECT_EQ(14, s.GetLength());
    EXPECT_EQ(L"C:\\\uD55C\uAD6D\\Tool.exe", s.Str());

    // A smaller request keeps what is there.
    p = s.GetBuffer(2);
    EXPECT_EQ(0, std::wcsncmp(p, L"C:\\\uD55C\uAD6D", 5));
    s.ReleaseBuffer(5);
    EXPECT_EQ(L"C:\\\uD55C\uAD6D", s.Str());

    // A length past the buffer is clamped, not trusted.
    s.GetBuffer(3);
    s.ReleaseBuffer(1000);
    EXPECT_EQ(5, s.GetLength());
}

TEST(UiText, AFormatLongerThanTheBufferIsCutAtItNotWrittenPast)
{
    // The refused block's box: two of the system's reasons, each as long as a text can be.
    const std::wstring reason(CUiText::kCapacity - 1, L'x');
    struct {
        CUiText text;
        wchar_t guard[64];
    } frame;
    std::wmemset(frame.guard, L'#', 64);
    frame.text.Format(IDS_BLOCK_REFUSED, reason.c_str(), reason.c_str());
    EXPECT_EQ(CUiText::kCapacity - 1, frame.text.GetLength());
    EXPECT_EQ(std::wstring(64, L'#'), std::wstring(frame.guard, 64));
}

}  // namespace
