package test.plugins;

/** A plug-in that fails. */
public final class Throwing {
    private static int calls;

    private Throwing() {}

    public static boolean show(int type) {
        calls++;
        throw new IllegalStateException("no network " + type);
    }

    /** Fails the way a runaway recursion does, after milliseconds of it. */
    public static int overflow() {
        calls++;
        return deeper(0);
    }

    public static int failIf(boolean fail) {
        calls++;
        if (fail) {
            throw new IllegalArgumentException("asked to fail");
        }
        return 1;
    }

    public static int calls() {
        return calls;
    }

    private static int deeper(int depth) {
        return deeper(depth + 1) + 1;
    }
}
