// The server's web API. Every call carries the session cookie that the login sets (Secure,
// HttpOnly, for /api/v1 only); answers are JSON objects that repeat their HTTP status.
'use strict';

var MorvekApi = (function () {
  function ApiError(status, text) {
    this.status = status;
    this.message = text || ('HTTP ' + status);
  }
  ApiError.prototype = Object.create(Error.prototype);

  function call(method, path, body) {
    var options = { method: method, credentials: 'same-origin', headers: {} };
    if (body !== undefined) {
      options.headers['Content-Type'] = 'application/json';
      options.body = JSON.stringify(body);
    }
    return fetch('/api/v1' + path, options).then(function (response) {
      return response.json().catch(function () { return {}; }).then(function (json) {
        if (!response.ok) {
          throw new ApiError(response.status, json.errorText);
        }
        return json;
      });
    });
  }

  return {
    ApiError: ApiError,
    login: function (userName, password) {
      return call('POST', '/login', { userName: userName, password: password });
    },
    logout: function () { return call('POST', '/logout'); },
    status: function () { return call('GET', '/status'); },
    rooms: function () { return call('GET', '/rooms'); },
    users: function () { return call('GET', '/users'); },
    // The newest messages of the room, at most `limit`.
    messages: function (roomId, limit) {
      return call('GET', '/rooms/' + roomId + '/messages?direction=back&limit=' + limit);
    },
    postMessage: function (roomId, content) {
      return call('POST', '/rooms/' + roomId + '/messages', { content: content });
    },
    markRead: function (messageId) { return call('POST', '/messages/' + messageId + '/read'); }
  };
})();
