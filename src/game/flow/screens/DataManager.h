#pragma once
// Runs the start-up data step each time a data manager object is made: the first one stays for
// the life of the application, later ones run the step and go.
#include "game/flow/NewSingleton.h"

class DataManager : public NewSingleton<DataManager> {
  public:
    // Unlocks every character with all its pieces, once; the advertising bridge calls it when
    // the platform reports the setting, which may come before any data manager exists.
    static void SetUnlockChar(bool check);

    // Tutorial mode, and the tutorial popup shown in place of the current panel; a run begun
    // anew (not in tutorial mode yet) first resets the tutorial's records.
    static void StartFirstTutorial();

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    static void ShowPolicy();
};
