package test.plugins;

import engine.plugins.PluginMessages;

/** Sends a message to the game from a thread of its own, and waits for it. */
public final class Sender {
    private Sender() {}

    public static boolean sendFromThread(String objectName, String method, String text)
            throws InterruptedException {
        boolean[] received = new boolean[1];
        Thread sender =
                new Thread(() -> received[0] = PluginMessages.send(objectName, method, text));
        sender.start();
        sender.join();
        return received[0];
    }
}
