// Swap control: asks the window system to hold each buffer swap until the display's
// next refresh. The GLX details stay in swap_control.cpp.
#pragma once

// Sets the swap interval of the current window to one refresh through whichever of
// GLX_EXT_swap_control, GLX_MESA_swap_control or GLX_SGI_swap_control the display
// offers. Returns false when none is offered or the call fails; frames must then be
// paced some other way. Needs the window's GL context to be current.
bool requestSwapEveryRefresh();
