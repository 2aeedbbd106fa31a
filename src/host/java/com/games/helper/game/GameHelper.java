package com.games.helper.game;

/**
 * Stand-in for the phone's sharing and rating plug-in. A desktop Java VM has no share sheet nor
 * store, so it keeps what it was asked; the desktop host reads it back.
 */
public final class GameHelper {
    private static String storeUrl = "https://example.invalid/eggsling";
    private static int shares;
    private static int ratings;

    private GameHelper() {}

    // The plug-in's methods.

    public static synchronized void shareApp() {
        shares++;
    }

    public static synchronized void rate() {
        ratings++;
    }

    // The desktop host's.

    public static synchronized void configure(String storeUrl) {
        GameHelper.storeUrl = storeUrl;
        shares = ratings = 0;
    }

    public static synchronized String shareText() {
        return "Play eggsling! " + storeUrl;
    }

    public static synchronized int shareCount() {
        return shares;
    }

    public static synchronized int rateCount() {
        return ratings;
    }
}
