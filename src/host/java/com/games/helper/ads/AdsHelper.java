package com.games.helper.ads;

import host.CallbackWorker;
import host.Coin;

/**
 * Stand-in for the phone's advertising plug-in, behaving like the desktop's own: ad networks 0
 * to 3 that are always, never or flakily ready, a banner, a native ad and full-screen ads that
 * count down and wait to be closed. It answers with the plug-in's text callbacks from its own
 * thread. The methods below the plug-in's are the desktop host's: its settings and its screens.
 */
public final class AdsHelper {
    private static final String RECEIVER = "AdsManager";
    private static final int NETWORK_COUNT = 4;

    private static final int WILL_SHOW = 2;
    private static final int DID_CLICK = 3;
    private static final int NOT_COMPLETED = 4;
    private static final int COMPLETED = 5;
    private static final int WILL_DISMISS = 6;
    private static final int DID_DISMISS = 7;

    /** What {@link #fullScreenKind} answers. */
    public static final int NO_AD = 0;
    public static final int INTERSTITIAL = 1;
    public static final int REWARDED = 2;

    private static String readiness = "always";
    private static Coin coin = new Coin(1);
    private static float interstitialSeconds = 5;
    private static float rewardedSeconds = 15;
    private static String[] stepListAnswers = {"0-1,2,0", "1-2,0", "2-3,0"};
    private static boolean unlockAll;
    private static int bannerHeight = 150;
    private static int nativeHeight = 420;

    private static boolean bannerLoaded;
    private static boolean bannerShown;
    private static float bannerTop;
    private static int nativeShown = -1;
    private static int fullKind = NO_AD;
    private static int fullType;
    private static float fullRemaining;

    private AdsHelper() {}

    // The plug-in's methods.

    public static void initAds(int type) {}

    public static void requestAdsFull(int type) {}

    public static void requestAdsGift(int type) {}

    public static void requestAdsNative(int type, int screenWidth, int screenHeight) {}

    public static synchronized void requestBanner() {
        bannerLoaded = ready(0);
    }

    public static synchronized void getIdxShowAds() {
        for (String answer : stepListAnswers) {
            CallbackWorker.post(RECEIVER, "javaOnIdxShowAds", answer);
        }
        CallbackWorker.post(RECEIVER, "javaOnSetting", unlockAll ? "1" : "0");
    }

    public static synchronized boolean showFullWithType(int type) {
        return openFullScreen(INTERSTITIAL, type);
    }

    public static synchronized boolean showGiftWithType(int type) {
        return openFullScreen(REWARDED, type);
    }

    public static synchronized boolean checkShowNative(int type) {
        return ready(type);
    }

    public static synchronized boolean showAdsNative(int type) {
        if (type < 0 || type >= NETWORK_COUNT) {
            return false;
        }
        nativeShown = type;
        return true;
    }

    public static synchronized void removeNative(int type) {
        if (nativeShown == type) {
            nativeShown = -1;
        }
    }

    public static synchronized int getHeiNative(int type) {
        return nativeHeight;
    }

    public static synchronized void showBanner(float top) {
        boolean appears = bannerLoaded && !bannerShown;
        bannerShown = true;
        bannerTop = top;
        if (appears) {
            CallbackWorker.post(RECEIVER, "javaOnShowBanner", "");
        }
    }

    public static synchronized void hideBanner() {
        bannerShown = false;
    }

    public static synchronized int getHeightBanner() {
        return bannerLoaded ? bannerHeight : 0;
    }

    // The desktop host's settings: "always", "never" or "flaky" readiness and its coin's seed,
    // the countdowns, the step-list answers joined by ';', and the sizes in screen pixels.

    public static synchronized void configure(
            String readiness,
            int seed,
            float interstitialSeconds,
            float rewardedSeconds,
            String stepListAnswers,
            boolean unlockAll,
            int bannerHeight,
            int nativeHeight) {
        AdsHelper.readiness = readiness;
        AdsHelper.coin = new Coin(seed);
        AdsHelper.interstitialSeconds = interstitialSeconds;
        AdsHelper.rewardedSeconds = rewardedSeconds;
        AdsHelper.stepListAnswers =
                stepListAnswers.isEmpty() ? new String[0] : stepListAnswers.split(";");
        AdsHelper.unlockAll = unlockAll;
        AdsHelper.bannerHeight = bannerHeight;
        AdsHelper.nativeHeight = nativeHeight;
        bannerLoaded = bannerShown = false;
        bannerTop = 0;
        nativeShown = -1;
        fullKind = NO_AD;
    }

    // The desktop host's screens.

    /** Full-screen ads count down in real time. */
    public static synchronized void update(float unscaledDelta) {
        if (fullKind != NO_AD) {
            fullRemaining = Math.max(0, fullRemaining - unscaledDelta);
        }
    }

    public static synchronized int fullScreenKind() {
        return fullKind;
    }

    public static synchronized int fullScreenType() {
        return fullType;
    }

    public static synchronized float fullScreenRemaining() {
        return fullRemaining;
    }

    /** A tap on the full-screen ad: on its close button, or anywhere else (a click). */
    public static synchronized void tapFullScreen(boolean onClose) {
        if (fullKind == NO_AD) {
            return;
        }
        if (onClose) {
            close();
        } else {
            answer(fullKind, DID_CLICK, fullType);
        }
    }

    /** The device's back action: the same as the close button. */
    public static synchronized void back() {
        if (fullKind != NO_AD) {
            close();
        }
    }

    public static synchronized boolean bannerVisible() {
        return bannerLoaded && bannerShown;
    }

    public static synchronized float bannerTop() {
        return bannerTop;
    }

    /** The network of the native ad on screen, or -1. */
    public static synchronized int nativeShown() {
        return nativeShown;
    }

    private static boolean ready(int type) {
        if (type < 0 || type >= NETWORK_COUNT) {
            return false;
        }
        switch (readiness) {
            case "always":
                return true;
            case "flaky":
                return coin.flip();
            default:
                return false;
        }
    }

    private static boolean openFullScreen(int kind, int type) {
        // One full-screen ad at a time, as on a phone.
        if (fullKind != NO_AD || !ready(type)) {
            return false;
        }
        fullKind = kind;
        fullType = type;
        fullRemaining = kind == INTERSTITIAL ? interstitialSeconds : rewardedSeconds;
        answer(kind, WILL_SHOW, type);
        return true;
    }

    private static void close() {
        // An interstitial can be skipped only once its countdown has run out.
        if (fullKind == INTERSTITIAL && fullRemaining > 0) {
            return;
        }
        if (fullKind == REWARDED) {
            answer(fullKind, fullRemaining > 0 ? NOT_COMPLETED : COMPLETED, fullType);
        }
        answer(fullKind, WILL_DISMISS, fullType);
        answer(fullKind, DID_DISMISS, fullType);
        fullKind = NO_AD;
    }

    private static void answer(int kind, int state, int type) {
        CallbackWorker.post(
                RECEIVER,
                kind == INTERSTITIAL ? "javaOnShowFull" : "javaOnShowGift",
                state + "-" + type);
    }
}
