/*
 * Hosts link tests in a modal dialog built on the About box template, and counts four imported
 * functions on their way to the system. RunInDialog patches the imports once per process: a real
 * pointer that is already set skips the hook. It then runs the body from a message that
 * OnInitDialog posts, so the body runs with the dialog shown and its modal loop running, and the
 * dialog ends when the body returns. Calls() accumulates across every run in the process;
 * PumpUntil, InkOf and the text converters are helpers for the bodies.
 */
#include "LinkHost.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include "ImportHook.h"
#include "Resource.h"

namespace {
constexpr UINT kRunBody = WM_APP + 0x210;

// The original functions HookImport returns; each counting replacement forwards to its own one.
decltype(&::MessageBeep) g_realBeep;
decltype(&::ShellExecuteW) g_realShell;
decltype(&::LoadStringW) g_realLoadString;
decltype(&::LoadLibraryExW) g_realLoadLibrary;

BOOL WINAPI CountBeep(UINT uType)
{
    ++Calls().nBeeps;
    return g_realBeep(uType);
}

// Logged as "verb|file", with an empty part for a null pointer.
HINSTANCE WINAPI CountShell(HWND hWnd, LPCWSTR verb, LPCWSTR file, LPCWSTR params, LPCWSTR dir, INT nShow)
{
    Calls().opened.push_back(Narrow(verb ? verb : L"") + "|" + Narrow(file ? file : L""));
    return g_realShell(hWnd, verb, file, params, dir, nShow);
}

int WINAPI CountLoadString(HINSTANCE hInstance, UINT uID, LPWSTR buffer, int cchBufferMax)
{
    ++Calls().nLoadStrings;
    return g_realLoadString(hInstance, uID, buffer, cchBufferMax);
}

HMODULE WINAPI CountLoadLibrary(LPCWSTR name, HANDLE hFile, DWORD dwFlags)
{
    Calls().libraries.push_back({Narrow(name ? name : L""), dwFlags});
    return g_realLoadLibrary(name, hFile, dwFlags);
}

// Hooks only while real is still null. Hooking a second time would return the first replacement as
// the real function, and the call would loop into itself.
template <class F>
void Hook(const char* dll, const char* func, F replacement, F& real)
{
    if (!real) real = reinterpret_cast<F>(HookImport(dll, func, reinterpret_cast<void*>(replacement)));
    // An ASSERT inside a void helper returns from the helper only; the caller continues.
    ASSERT_NE(nullptr, real) << dll << "!" << func;
}

// Each channel may differ by up to 48. For example, (200,0,0) and (160,40,20) count as near.
bool Near(COLORREF a, COLORREF b)
{
    const int kTolerance = 48;  // antialiased glyph cores stay this close to the text colour
    return abs(GetRValue(a) - GetRValue(b)) <= kTolerance && abs(GetGValue(a) - GetGValue(b)) <= kTolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= kTolerance;
}
}

// Created on first use and shared by every test in the process, so tests compare counts before and
// after rather than with absolute values.
LinkCalls& Calls()
{
    static LinkCalls calls;
    return calls;
}

LinkHost::LinkHost() : CDialog(IDD_ABOUTBOX) {}

HWND LinkHost::Child(int nIndex) const
{
    // Walks nIndex siblings from the first child; gives null if there are fewer children than
    // that.
    HWND hChild = ::GetWindow(m_hWnd, GW_CHILD);
    while (hChild && nIndex-- > 0) hChild = ::GetWindow(hChild, GW_HWNDNEXT);
    return hChild;
}

BOOL LinkHost::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Posted, so the body runs only after initialisation has finished and the modal loop has
    // started.
    PostMessage(kRunBody);
    return TRUE;
}

LRESULT LinkHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRunBody) return CDialog::WindowProc(message, wParam, lParam);
    ::UpdateWindow(m_hWnd);
    m_body(*this);
    // The dialog ends as soon as the body returns, and DoModal's IDOK is checked in RunInDialog.
    EndDialog(IDOK);
    return 0;
}

void RunInDialog(std::function<void(LinkHost&)> body)
{
    Hook("user32.dll", "MessageBeep", &CountBeep, g_realBeep);
    Hook("shell32.dll", "ShellExecuteW", &CountShell, g_realShell);
    Hook("user32.dll", "LoadStringW", &CountLoadString, g_realLoadString);
    Hook("kernel32.dll", "LoadLibraryExW", &CountLoadLibrary, g_realLoadLibrary);
    LinkHost dlg;
    dlg.m_body = std::move(body);
    EXPECT_EQ(IDOK, dlg.DoModal());
}

bool PumpUntil(const std::function<bool()>& done, DWORD nTimeoutMs)
{
    DWORD start = ::GetTickCount();
    while (!done()) {
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= nTimeoutMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, nTimeoutMs - elapsed, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return true;
}

// Copies the control's area from its parent's DC into a 32-bit DIB and counts the pixels near each
// link colour. Parent and control are painted first, so the copy shows finished drawing.
Ink InkOf(HWND hCtrl)
{
    HWND hParent = ::GetParent(hCtrl);
    ::UpdateWindow(hParent);
    ::UpdateWindow(hCtrl);
    RECT rect;
    ::GetWindowRect(hCtrl, &rect);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rect), 2);
    int cx = rect.right - rect.left, cy = rect.bottom - rect.top;

    BITMAPINFO bmi = {};
    // A negative height makes the DIB top-down, so pixel i is row i / cx from the top.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HDC hScreen = ::GetDC(hParent);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateDIBSection(hMem, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    Ink ink;
    const DWORD* px = static_cast<const DWORD*>(pBits);
    for (int i = 0; px && i < cx * cy; ++i) {
        // DIB pixels are laid out as 0x00RRGGBB, while COLORREF is 0x00BBGGRR, so the channels are
        // unpacked and packed again with RGB.
        COLORREF c = RGB((px[i] >> 16) & 0xFF, (px[i] >> 8) & 0xFF, px[i] & 0xFF);
        // A pixel near more than one link colour is counted in each of them.
        ink.nNormal += Near(c, CStaticLink::s_crNormal);
        ink.nHover += Near(c, CStaticLink::s_crHover);
        ink.nVisited += Near(c, CStaticLink::s_crVisited);
    }
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(hParent, hScreen);
    return ink;
}

std::string Narrow(const std::wstring& text)
{
    // The first call only measures; n is 0 for empty text or on failure, and then the string stays
    // empty.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    if (n) ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &s[0], n, nullptr, nullptr);
    return s;
}

std::wstring Wide(const std::string& text)
{
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring s(static_cast<size_t>(n), L'\0');
    if (n) ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &s[0], n);
    return s;
}

std::string ModuleDirectory()
{
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A truncated path (n equal to MAX_PATH) becomes empty; with no backslash, npos + 1 wraps to
    // 0, so the result is empty as well.
    std::string s(path, n < MAX_PATH ? n : 0);
    return s.substr(0, s.rfind('\\') + 1);
}
