package test.plugins;

/** A plug-in that fails. */
public final class Throwing {
    private static int calls;

    private Throwing() {}

    public static boolean show(int type) {
        calls++;
        throw new IllegalStateException("no network " + type);
    }

    public static int calls() {
        return calls;
    }
}
