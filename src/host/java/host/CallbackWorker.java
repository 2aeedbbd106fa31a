package host;

import engine.plugins.PluginMessages;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The stand-ins' own thread: their messages to the game are posted here and sent from it, one by
 * one in the order posted, as a phone's plug-in answers from its own threads.
 */
public final class CallbackWorker {
    private static final ExecutorService thread =
            Executors.newSingleThreadExecutor(
                    work -> {
                        Thread worker = new Thread(work, "plug-in callbacks");
                        worker.setDaemon(true);
                        return worker;
                    });

    private CallbackWorker() {}

    public static void post(String objectName, String method, String text) {
        thread.execute(() -> PluginMessages.send(objectName, method, text));
    }

    /** Returns once everything posted before the call has been sent. */
    public static void waitIdle() {
        try {
            thread.submit(() -> {}).get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException e) {
            throw new IllegalStateException(e);
        }
    }
}
