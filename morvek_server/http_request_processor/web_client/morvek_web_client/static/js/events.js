// The server's event channel: one WebSocket on which the server pushes JSON frames
// {"type": ..., "data": ...}; nothing is sent back. It must be wss on the API's path, since the
// session cookie is Secure and only sent under /api/v1.
'use strict';

var MorvekEvents = (function () {
  var RECONNECT_DELAY_MS = 3000;
  var POLICY_VIOLATION = 1008;

  // handlers: onEvent(type, data); onState(isOpen) on every open and close, where an open is
  // the moment to fetch what the channel may have missed; onRefused() when the server does not
  // take the session any more.
  function EventChannel(handlers) {
    this.handlers = handlers;
    this.socket = null;
    this.timer = null;
    this.stopped = true;
  }

  EventChannel.prototype.start = function () {
    this.stopped = false;
    this.open();
  };

  EventChannel.prototype.stop = function () {
    this.stopped = true;
    clearTimeout(this.timer);
    this.timer = null;
    if (this.socket) {
      var socket = this.socket;
      this.socket = null;
      socket.close();
    }
  };

  // Skips the rest of the wait before the next attempt (the page became visible again).
  EventChannel.prototype.reconnectNow = function () {
    if (this.stopped || this.socket || this.timer === null) {
      return;
    }
    clearTimeout(this.timer);
    this.timer = null;
    this.open();
  };

  EventChannel.prototype.isOpen = function () {
    return this.socket !== null && this.socket.readyState === WebSocket.OPEN;
  };

  EventChannel.prototype.open = function () {
    var self = this;
    self.timer = null;
    var socket = new WebSocket('wss://' + location.host + '/api/v1/events');
    this.socket = socket;
    socket.onopen = function () {
      if (self.socket === socket) {
        self.handlers.onState(true);
      }
    };
    socket.onmessage = function (message) {
      if (self.socket !== socket) {
        return;
      }
      var frame;
      try {
        frame = JSON.parse(message.data);
      } catch (e) {
        return;
      }
      self.handlers.onEvent(frame.type, frame.data || {});
    };
    socket.onclose = function (close) {
      if (self.socket !== socket) {
        return;
      }
      self.socket = null;
      self.handlers.onState(false);
      if (self.stopped) {
        return;
      }
      if (close.code === POLICY_VIOLATION) {
        self.handlers.onRefused();
        return;
      }
      self.timer = setTimeout(function () { self.open(); }, RECONNECT_DELAY_MS);
    };
  };

  return { EventChannel: EventChannel };
})();
