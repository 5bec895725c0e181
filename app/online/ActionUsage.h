#pragma once

// How often one usage key was used, by the kind of trigger.
struct ActionUsage
{
    // Through a key or mouse binding.
    int shortcut = 0;
    // Through a system-wide hotkey.
    int globalShortcut = 0;
    // Everything else: menus, buttons, the command palette, drops and pastes.
    int interface = 0;
};
