/*
 * Names the numbers that the engine's key queries take and its input events carry. Each is a
 * compile-time constant that can serve as a case label or table index. They are plain codes, not
 * bits, so compare them for equality and never combine them with "or".
 */
#pragma once
// Key codes of the engine's input: the Windows virtual-key numbers, which
// the program's key tables are written in. Mouse buttons count as keys.

inline constexpr int HGEK_LBUTTON = 0x01;
inline constexpr int HGEK_RBUTTON = 0x02;
// The middle button is 4, not 3, matching the button numbers in input events.
inline constexpr int HGEK_MBUTTON = 0x04;

inline constexpr int HGEK_BACKSPACE = 0x08;
inline constexpr int HGEK_TAB = 0x09;
inline constexpr int HGEK_ENTER = 0x0D;
// Not to be confused with the HGEINP flags of an event: HGEINP_SHIFT is 0x01, which as a key code
// is the left mouse button.
inline constexpr int HGEK_SHIFT = 0x10;
inline constexpr int HGEK_CTRL = 0x11;
inline constexpr int HGEK_ALT = 0x12;
inline constexpr int HGEK_PAUSE = 0x13;
inline constexpr int HGEK_CAPSLOCK = 0x14;
inline constexpr int HGEK_ESCAPE = 0x1B;
inline constexpr int HGEK_SPACE = 0x20;
inline constexpr int HGEK_PGUP = 0x21;
inline constexpr int HGEK_PGDN = 0x22;
inline constexpr int HGEK_END = 0x23;
inline constexpr int HGEK_HOME = 0x24;
// The arrows run left, up, right, down without a gap, so subtracting HGEK_LEFT gives 0 to 3 in
// that order.
inline constexpr int HGEK_LEFT = 0x25;
inline constexpr int HGEK_UP = 0x26;
inline constexpr int HGEK_RIGHT = 0x27;
inline constexpr int HGEK_DOWN = 0x28;
inline constexpr int HGEK_INSERT = 0x2D;
inline constexpr int HGEK_DELETE = 0x2E;

// Digits 0x30..0x39 and letters 0x41..0x5A are their upper-case characters.
inline constexpr int HGEK_0 = 0x30;
// Subtracting HGEK_0 gives the digit: 0x37 - 0x30 = 7.
inline constexpr int HGEK_1 = 0x31;
inline constexpr int HGEK_2 = 0x32;
inline constexpr int HGEK_3 = 0x33;
inline constexpr int HGEK_4 = 0x34;
inline constexpr int HGEK_5 = 0x35;
inline constexpr int HGEK_6 = 0x36;
inline constexpr int HGEK_7 = 0x37;
inline constexpr int HGEK_8 = 0x38;
inline constexpr int HGEK_9 = 0x39;
// Only upper-case characters match. A lower-case 'a' is 0x61, which is HGEK_NUMPAD1 here, so
// convert a character before comparing it with a key code.
inline constexpr int HGEK_A = 0x41;
inline constexpr int HGEK_B = 0x42;
inline constexpr int HGEK_C = 0x43;
inline constexpr int HGEK_D = 0x44;
inline constexpr int HGEK_E = 0x45;
inline constexpr int HGEK_F = 0x46;
inline constexpr int HGEK_G = 0x47;
inline constexpr int HGEK_H = 0x48;
inline constexpr int HGEK_I = 0x49;
inline constexpr int HGEK_J = 0x4A;
inline constexpr int HGEK_K = 0x4B;
inline constexpr int HGEK_L = 0x4C;
inline constexpr int HGEK_M = 0x4D;
inline constexpr int HGEK_N = 0x4E;
inline constexpr int HGEK_O = 0x4F;
inline constexpr int HGEK_P = 0x50;
inline constexpr int HGEK_Q = 0x51;
inline constexpr int HGEK_R = 0x52;
inline constexpr int HGEK_S = 0x53;
inline constexpr int HGEK_T = 0x54;
inline constexpr int HGEK_U = 0x55;
inline constexpr int HGEK_V = 0x56;
inline constexpr int HGEK_W = 0x57;
inline constexpr int HGEK_X = 0x58;
inline constexpr int HGEK_Y = 0x59;
inline constexpr int HGEK_Z = 0x5A;

// These follow Z directly, so a test for letters must stop at HGEK_Z.
inline constexpr int HGEK_LWIN = 0x5B;
inline constexpr int HGEK_RWIN = 0x5C;
inline constexpr int HGEK_APPS = 0x5D;

// Keypad digits have their own codes, so input that accepts digits must check this range as well
// as HGEK_0 to HGEK_9. Subtracting HGEK_NUMPAD0 gives the digit.
inline constexpr int HGEK_NUMPAD0 = 0x60;
inline constexpr int HGEK_NUMPAD1 = 0x61;
inline constexpr int HGEK_NUMPAD2 = 0x62;
inline constexpr int HGEK_NUMPAD3 = 0x63;
inline constexpr int HGEK_NUMPAD4 = 0x64;
inline constexpr int HGEK_NUMPAD5 = 0x65;
inline constexpr int HGEK_NUMPAD6 = 0x66;
inline constexpr int HGEK_NUMPAD7 = 0x67;
inline constexpr int HGEK_NUMPAD8 = 0x68;
inline constexpr int HGEK_NUMPAD9 = 0x69;
inline constexpr int HGEK_MULTIPLY = 0x6A;
inline constexpr int HGEK_ADD = 0x6B;
// 0x6C is skipped, so the operator keys are not one unbroken run.
inline constexpr int HGEK_SUBTRACT = 0x6D;
inline constexpr int HGEK_DECIMAL = 0x6E;
inline constexpr int HGEK_DIVIDE = 0x6F;

// The function key's number is the code minus HGEK_F1 plus 1: 0x74 gives 5.
inline constexpr int HGEK_F1 = 0x70;
inline constexpr int HGEK_F2 = 0x71;
inline constexpr int HGEK_F3 = 0x72;
inline constexpr int HGEK_F4 = 0x73;
inline constexpr int HGEK_F5 = 0x74;
inline constexpr int HGEK_F6 = 0x75;
inline constexpr int HGEK_F7 = 0x76;
inline constexpr int HGEK_F8 = 0x77;
inline constexpr int HGEK_F9 = 0x78;
inline constexpr int HGEK_F10 = 0x79;
inline constexpr int HGEK_F11 = 0x7A;
inline constexpr int HGEK_F12 = 0x7B;

inline constexpr int HGEK_NUMLOCK = 0x90;
inline constexpr int HGEK_SCROLLLOCK = 0x91;

// Unlike digits and letters, punctuation codes are not their characters: ';' is 0x3B but its key
// is 0xBA. For typed text use the event's chr.
inline constexpr int HGEK_SEMICOLON = 0xBA;
inline constexpr int HGEK_EQUALS = 0xBB;
inline constexpr int HGEK_COMMA = 0xBC;
inline constexpr int HGEK_MINUS = 0xBD;
inline constexpr int HGEK_PERIOD = 0xBE;
inline constexpr int HGEK_SLASH = 0xBF;
inline constexpr int HGEK_GRAVE = 0xC0;
// The codes jump here from 0xC0 to 0xDB, so a single range test for punctuation would take in
// numbers not named here.
inline constexpr int HGEK_LBRACKET = 0xDB;
inline constexpr int HGEK_BACKSLASH = 0xDC;
inline constexpr int HGEK_RBRACKET = 0xDD;
inline constexpr int HGEK_APOSTROPHE = 0xDE;
