#pragma once
// The data step run when a data manager starts (daily counter, first-start grants, policy or
// tutorial, unlock-all refresh) and the unlock-all operation.
#include <functional>

// Today's day of the year, 1–366.
using DayOfYearClock = std::function<int()>;
int LocalDayOfYear();

// The popups belong to the data manager; the step only decides which one is due.
struct StartupPopups {
    std::function<void()> showPolicy;     // the privacy policy is not accepted yet
    std::function<void()> startTutorial;  // accepted, but the first tutorial is not finished
};

void RunStartupDataStep(const StartupPopups& popups, const DayOfYearClock& today = LocalDayOfYear);

// The guided tutorial's own records of the starting character as a new player has them: one
// piece short, not claimed, not unlocked, none equipped. Every guided run starts from them, since
// a run left half-way would find its character claimed or equipped already.
void ResetTutorialRecords();

// When `check` and not done before: remember it, then every character gets all its pieces and
// is unlocked.
void UnlockAllCharacters(bool check);
