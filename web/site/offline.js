// The site kept for use without the network (the service worker sw.js keeps every file of the
// build), and drive C: kept by the browser for good where it agrees to.
export function keepOffline() {
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
}

// Resolves to false when the browser says it may clear the site's storage when space runs short.
export async function keepDrive() {
  if (!navigator.storage || !navigator.storage.persist) return false;
  return await navigator.storage.persisted() || navigator.storage.persist();
}
