#pragma once

// The life-cycle steps of a play.
class IManager {
  public:
    virtual ~IManager() = default;

    virtual void Init() = 0;
    virtual void StartGame() = 0;
    virtual void RePlay() = 0;
    virtual void Next() = 0;
    virtual void GameOver(float delay) = 0;
    virtual void GameWin() = 0;
};
