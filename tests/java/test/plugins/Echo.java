package test.plugins;

/** Answers what it was given, to check each type on its way through JNI. */
public final class Echo {
    private Echo() {}

    public static String text(String text) {
        return text;
    }

    public static int length(String text) {
        return text.length();
    }

    public static int sum(int a, int b) {
        return a + b;
    }

    public static float half(float value) {
        return value / 2;
    }

    public static boolean not(boolean value) {
        return !value;
    }

    public static long twice(long value) {
        return value * 2;
    }

    public static double third(double value) {
        return value / 3;
    }

    public static String describe(int number, float fraction, boolean flag, String text) {
        return number + "|" + fraction + "|" + flag + "|" + text;
    }

    public static String loneSurrogate() {
        return "a\uD800b";
    }

    public static String nothing() {
        return null;
    }
}
