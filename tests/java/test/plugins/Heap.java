package test.plugins;

/** What the VM may grow its heap to. */
public final class Heap {
    private Heap() {}

    public static int maxMegabytes() {
        return (int) (Runtime.getRuntime().maxMemory() >> 20);
    }
}
