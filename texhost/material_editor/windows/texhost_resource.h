// Identifiers of texhost.exe's own resources and of the controls and commands
// of the editor's window.
#ifndef TRIHUE_TEXHOST_WINDOWS_TEXHOST_RESOURCE_H
#define TRIHUE_TEXHOST_WINDOWS_TEXHOST_RESOURCE_H

#define IDR_EDITOR_MENU 100
#define IDR_EDITOR_ACCELERATORS 101

// Commands of the menu and the keys, above any control's identifier.
#define IDM_FILE_NEW 40001
#define IDM_FILE_OPEN 40002
#define IDM_FILE_SAVE_AS 40003
#define IDM_FILE_SNAPSHOT 40004
#define IDM_FILE_EXIT 40005
#define IDM_EDIT_UNDO 40011
#define IDM_EDIT_REDO 40012

// The frame's own controls.
#define IDC_SAMPLE_SLOT 1001
#define IDC_OBJECT_LABEL 1002
#define IDC_OBJECT_CHOICE 1003
#define IDC_ANIMATE 1004
#define IDC_TIME_LABEL 1005
#define IDC_TIME_SLIDER 1006
#define IDC_FRAME_NUMBER 1007
#define IDC_PANEL 1008
#define IDC_PANEL_SCROLL 1009

#endif
