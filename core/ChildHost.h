#pragma once

class QMdiArea;
class QWidget;

// What a child window needs of the main window that hosts it: the workspace
// its child windows live in and the window that owns its modal windows.
// Main windows implement it; a test supplies its own, so that a child window
// is made and driven without a whole main window.
class ChildHost {
public:
    virtual ~ChildHost() = default;

    virtual QMdiArea* workspace() = 0;
    virtual QWidget* hostWidget() = 0;
};
