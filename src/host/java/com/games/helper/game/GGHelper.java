package com.games.helper.game;

import java.util.HashMap;
import java.util.Map;

/**
 * Stand-in for the phone's leaderboard plug-in: the best score of every board, kept for the
 * process, and the board (or all of them, -1) the game asked to show until the host closes it.
 */
public final class GGHelper {
    public static final int ALL_BOARDS = -1;
    /** What {@link #shownBoard} answers when no board is shown. */
    public static final int NONE_SHOWN = -2;

    private static final Map<Integer, Integer> best = new HashMap<>();
    private static int shown = NONE_SHOWN;

    private GGHelper() {}

    // The plug-in's methods.

    public static synchronized void submitScore(int score, int board) {
        if (board < 0) {
            return;
        }
        best.merge(board, score, Math::max);
    }

    public static synchronized void showLeaderBoard(int board) {
        shown = board;
    }

    // The desktop host's.

    public static synchronized void reset() {
        best.clear();
        shown = NONE_SHOWN;
    }

    /** The board's best score, or -1 when it has none. */
    public static synchronized int best(int board) {
        return best.getOrDefault(board, -1);
    }

    public static synchronized int shownBoard() {
        return shown;
    }

    public static synchronized void closeBoard() {
        shown = NONE_SHOWN;
    }
}
