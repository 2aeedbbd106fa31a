package test.plugins;

import engine.plugins.PluginMessages;
import java.util.Random;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.locks.LockSupport;

/**
 * Sends messages to the game from a thread of its own every tenth of a millisecond, until the
 * process ends: a plug-in that keeps calling back while the game shuts down. Its thread is not a
 * daemon, as a plug-in's own threads often are not.
 */
public final class Flood {
    private static final long PAUSE_NANOS = 100_000;
    private static final AtomicLong sent = new AtomicLong();

    private Flood() {}

    /** To one object and method; with `garbage`, to random names with random texts instead. */
    public static void start(String objectName, String method, boolean garbage) {
        Thread sender =
                new Thread(
                        () -> {
                            Random random = new Random(1);
                            while (true) {
                                if (garbage) {
                                    PluginMessages.send(
                                            garbage(random), garbage(random), garbage(random));
                                } else {
                                    PluginMessages.send(objectName, method, "7-1");
                                }
                                sent.incrementAndGet();
                                LockSupport.parkNanos(PAUSE_NANOS);
                            }
                        },
                        "flood");
        sender.start();
    }

    public static long sent() {
        return sent.get();
    }

    // Any UTF-16 units, lone surrogates and NULs among them, or now and then no string at all.
    private static String garbage(Random random) {
        if (random.nextInt(16) == 0) {
            return null;
        }
        char[] units = new char[random.nextInt(24)];
        for (int i = 0; i < units.length; i++) {
            units[i] = (char) random.nextInt(0x10000);
        }
        return new String(units);
    }
}
