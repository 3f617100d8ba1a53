// Notifications that the host's custom controls send their parent window,
// as WM_USER + n messages. LOWORD(wParam) is the control's ID and lParam its
// window; HIWORD(wParam) is described with each.
#ifndef TRIHUE_HOST_NOTIFICATIONS_H
#define TRIHUE_HOST_NOTIFICATIONS_H

#include <windows.h>

// Spinners.
constexpr UINT kSpinnerValueChanged = WM_USER + 600;   // 1624
constexpr UINT kSpinnerButtonDown = WM_USER + 601;     // 1625
constexpr UINT kSpinnerButtonUp = WM_USER + 602;       // 1626; HIWORD non-zero keeps the change

// Colour swatches.
constexpr UINT kSwatchColorChanged = WM_USER + 603;    // 1627; HIWORD non-zero when final
constexpr UINT kSwatchButtonDown = WM_USER + 606;      // 1630
constexpr UINT kSwatchButtonUp = WM_USER + 607;        // 1631; HIWORD non-zero keeps the change

// Custom edit fields.
constexpr UINT kCustomEditEnter = WM_USER + 685;       // 1709

// The range of custom-control notifications.
constexpr UINT kFirstControlNotification = kSpinnerValueChanged;
constexpr UINT kLastControlNotification = kCustomEditEnter;

#endif
