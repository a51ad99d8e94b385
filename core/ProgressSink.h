#pragma once

#include <optional>

#include <QString>

// The office main window's progress toolbar as long operations (reports,
// exports, archiving, job totals) see it. The main window implements it;
// tests supply their own to watch an operation's progress.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // Hides the status bar and shows the toolbar with `s` as its caption;
    // the bar's range and value stay as they are.
    virtual void ProgressShow(const QString& s) = 0;
    // Hides the toolbar, shows the status bar, and sets the bar back to its
    // minimum. Harmless when the toolbar is not shown.
    virtual void ProgressHide() = 0;
    // Sets the maximum, then the minimum, and the value to the minimum.
    virtual void progressSet(int min, int max) = 0;
    // With a value, the bar shows it; without, the bar moves one step.
    virtual void progressUpdate(std::optional<double> value = std::nullopt) = 0;
};

// Shows the toolbar with a caption for a scope and hides it however the
// scope ends: after the work, a message that stops it, or an exception.
class ProgressShown {
public:
    ProgressShown(ProgressSink& progress, const QString& caption) : m_progress(progress) {
        m_progress.ProgressShow(caption);
    }
    ~ProgressShown() { m_progress.ProgressHide(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    ProgressSink& m_progress;
};
